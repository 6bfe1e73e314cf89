/*
 * Switches between pages by hiding the whole set and then activating the requested page, once the
 * index has passed the range check.
 */
#include "game/ui/CategoryChange.h"

#include "engine/core/Log.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CategoryChange)

void CategoryChange::Reflect(Reflector<CategoryChange>& r) {
  r.Field("category", &CategoryChange::category).Method("ChangeCategory", &CategoryChange::ChangeCategory);
}

void CategoryChange::ChangeCategory(int n) {
  if (n < 0 || n >= int(category.size())) {
    Log::Warning("CategoryChange on \"" + scene_object()->name + "\": no page " + std::to_string(n));
    return;
  }
  // Null entries are skipped; if page n itself is null, the set ends up entirely hidden.
  for (auto& page : category)
    if (page) page->SetActive(false);
  if (category[n]) category[n]->SetActive(true);
}

}  // namespace game
