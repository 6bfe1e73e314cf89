#pragma once
// Opens a scene by name from an interface control: the interim menu's way into a map.
#include <string>

#include "engine/scene/GameObject.h"

namespace game {

class SceneLink : public engine::Component {
  ENGINE_COMPONENT(SceneLink)
 public:
  static void Reflect(engine::Reflector<SceneLink>& r);

  /// Loads the scene `scene` at the end of this frame, with normal time.
  void Open(std::string scene);
};

}  // namespace game
