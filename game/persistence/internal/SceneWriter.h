#pragma once
// The save file's text for a list of free-standing objects: one element per object under a
// document element named after the map, with the parts of weld groups and the limbs of ragdolls.
#include <string>
#include <vector>

#include "engine/scene/Transform.h"

namespace game::internal {

class SceneWriter {
 public:
  /// Fills `text` with the document of `objects` under an element named `map`, indented by two
  /// spaces, without a declaration. False, with a notice for the player in `error` and nothing in
  /// `text`, when a name is no XML name or an object cannot be written (a free-standing object
  /// without a body, a ragdoll without its limbs).
  static bool Write(const std::string& map, const std::vector<engine::Transform*>& objects, std::string& text,
                    std::string& error);
};

}  // namespace game::internal
