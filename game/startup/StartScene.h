#pragma once
// The start-up scene's gate: the menu loads once the preview is over and the advertising hook has
// started, whichever comes second. The player's sound settings hold from the first scene on.
#include "engine/scene/SceneObject.h"

namespace game {

class StartScene : public engine::Component {
  ENGINE_COMPONENT(StartScene)
 public:
  static void Reflect(engine::Reflector<StartScene>& r);

  /// The preview is over; only ever goes from false to true.
  bool loadedPreview = false;
  /// The advertising hook has started; only ever goes from false to true.
  bool sdkInitCompleted = false;

  /// Gives the sound the player's stored volume (or silence) before anything plays.
  void OnCreate() override;
  /// The preview's end (bound in the scene): marks it over and tries to load the menu.
  void LoadMenu();
  /// Marks the hook's condition and tries to load the menu (the hook sets the flag itself).
  void SuccessSdkInit();
  /// The load attempt: loads "Menu" in place of this scene once both conditions hold.
  void LoadScene();
};

}  // namespace game
