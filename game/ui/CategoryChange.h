#pragma once
// A page switcher: shows one page of a set and hides the others (the category pages of a menu).
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

class CategoryChange : public engine::Component {
  ENGINE_COMPONENT(CategoryChange)
 public:
  static void Reflect(engine::Reflector<CategoryChange>& r);

  /// The pages.
  std::vector<engine::Ref<engine::SceneObject>> category;

  /// Shows page `n` alone; an index outside the pages is refused and changes nothing.
  void ChangeCategory(int n);
};

}  // namespace game
