#pragma once
// Demo scenes: keeps one of several objects active at a time (with a hint object of the same
// index), chosen with the function keys F1, F2, ... or a `Select` call.
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

class ObjectSwitch : public engine::Component {
  ENGINE_COMPONENT(ObjectSwitch)
 public:
  static void Reflect(engine::Reflector<ObjectSwitch>& r);

  /// The objects, one active at a time; F1 chooses the first.
  std::vector<engine::Ref<engine::SceneObject>> choices;
  /// Shown with the choice of the same index (may be shorter than `choices`).
  std::vector<engine::Ref<engine::SceneObject>> hints;
  /// Index of the active choice.
  int current = 0;

  void OnStart() override;
  void OnFrame() override;
  /// Activates choice `index` (and its hint) and deactivates the others; out of range: nothing.
  void Select(int index);
};

}  // namespace game
