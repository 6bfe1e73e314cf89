#pragma once
// A category of the spawn menu: its label and its sub-categories in display order.
#include <string>
#include <tuple>
#include <vector>

#include "game/ui/Child_Category.h"

namespace game {

struct Category {
  /// Label of the category.
  std::string name;
  std::vector<Child_Category> child_category;
  static constexpr auto Members() {
    return std::tuple{RecordMember{"name", &Category::name}, RecordMember{"child_category", &Category::child_category}};
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::Category> : game::RecordTraits<game::Category> {};
