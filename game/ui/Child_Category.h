#pragma once
// A sub-category of the spawn menu: its label, the container its picture buttons go into, and its
// entries in display order.
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/RefTraits.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/MyObject.h"

namespace game {

struct Child_Category {
  /// Label of the sub-category.
  std::string name;
  /// The container (a layout area of the tool menu) that receives the picture buttons.
  engine::Ref<engine::Transform> parent;
  /// A plain list of the sub-category's templates, by name; the menu does not read it.
  std::vector<std::string> objects;
  /// The entries the menu shows, in display order.
  std::vector<MyObject> objects_test;
  /// Filled by the menu with the picture buttons built for this sub-category, in build order.
  std::vector<engine::Ref<engine::Transform>> image;
  static constexpr auto Members() {
    return std::tuple{RecordMember{"name", &Child_Category::name}, RecordMember{"parent", &Child_Category::parent},
                      RecordMember{"objects", &Child_Category::objects},
                      RecordMember{"objects_test", &Child_Category::objects_test},
                      RecordMember{"image", &Child_Category::image}};
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::Child_Category> : game::RecordTraits<game::Child_Category> {};
