#pragma once
// The advertising hook: created in the start-up scene, it survives every scene change, lets the
// start-up scene go on to the menu, starts the mediation SDK's manager once, and asks it for an
// interstitial when leaving a map and when the main menu wants one.
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/services/AdManager.h"
#include "game/startup/StartScene.h"

namespace game {

class Relakma : public engine::Component {
  ENGINE_COMPONENT(Relakma)
 public:
  static void Reflect(engine::Reflector<Relakma>& r);

  /// The living hook, set when a hook is created (null before; a reset clears it).
  static Relakma* Instance();
  /// What leaving a map and the main menu do: the living hook's ShowInterstitial, or the log line
  /// "Relakma.Instance Null" when there is no hook.
  static void AskForInterstitial();
  /// The mediation SDK's manager, built once in the start-up scene (null until then); kept in the
  /// engine context for the rest of the run.
  static const std::shared_ptr<engine::AdManager>& manager();

  /// The start-up scene's gate, looked up when the hook is created (null in other scenes).
  engine::Ref<StartScene> startScene;

  void OnCreate() override;
  void OnStart() override;
  /// Logs "ShowInterstitial" and asks the manager, if there is one, for an interstitial.
  void ShowInterstitial();
};

}  // namespace game
