#pragma once
// One step of the undo history: a creation (undone by destroying the object), a weld (undone by
// giving the first group back its own body and parts), an axle or a rope (undone by cutting it), or
// a coat of paint (undone by giving each prop back the paint it had).
#include <tuple>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/RecordTraits.h"
#include "game/core/TieDeclaration.h"
#include "game/tools/Rigidbody_Properties.h"

namespace game {

class BackStorage {
 public:
  enum class Object_Type { WeldObject = 0, ToolsObject = 1, DeleteObject = 2, TieObject = 3, PaintObject = 4 };

  /// The kind of step.
  Object_Type type = Object_Type::WeldObject;
  /// Creation: the created object. Weld: the first object chosen (its group lost its body).
  engine::Ref<engine::SceneObject> obj_1;
  /// Weld: the second object chosen (its group received the parts).
  engine::Ref<engine::SceneObject> obj_2;
  /// Weld: the first object's body at the time of the weld.
  Rigidbody_Properties rig_prop_1;
  /// Weld: the second object's body at the time of the weld.
  Rigidbody_Properties rig_prop_2;
  /// Weld: the direct children of obj_1 at the time of the weld, in order.
  std::vector<engine::Ref<engine::Transform>> childrens_1;
  /// Weld: the direct children of obj_2 at the time of the weld, in order.
  std::vector<engine::Ref<engine::Transform>> childrens_2;
  /// Axle or rope: the tie made.
  engine::Ref<Tie> tie;
  /// Paint: the props painted and the paint each had before (alpha 0: none).
  std::vector<engine::Ref<engine::SceneObject>> painted;
  std::vector<glm::vec4> paint_before;

  static constexpr auto Members() {
    return std::tuple{RecordMember{"type", &BackStorage::type},
                      RecordMember{"obj_1", &BackStorage::obj_1},
                      RecordMember{"obj_2", &BackStorage::obj_2},
                      RecordMember{"rig_prop_1", &BackStorage::rig_prop_1},
                      RecordMember{"rig_prop_2", &BackStorage::rig_prop_2},
                      RecordMember{"childrens_1", &BackStorage::childrens_1},
                      RecordMember{"childrens_2", &BackStorage::childrens_2},
                      RecordMember{"tie", &BackStorage::tie},
                      RecordMember{"painted", &BackStorage::painted},
                      RecordMember{"paint_before", &BackStorage::paint_before}};
  }
};

}  // namespace game

ENGINE_ENUM_NAMES(game::BackStorage::Object_Type, "WeldObject", "ToolsObject", "DeleteObject", "TieObject",
                  "PaintObject")
template <>
struct engine::FieldTraits<game::BackStorage> : game::RecordTraits<game::BackStorage> {};
