/*
 * Recolours a prop's models and remembers what they looked like. The first Apply collects the
 * models with their colours; later ones only change the paint colour and lay it again. `models`
 * and `own_colors` are parallel lists, and Remove relies on their order.
 */
#include "game/gadgets/Paint.h"

#include <algorithm>

#include "engine/render/Model.h"
#include "engine/scene/World.h"
#include "game/core/WeldGroup.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Paint)

void Paint::Reflect(Reflector<Paint>& r) {
  r.Field("color", &Paint::color).Field("models", &Paint::models).Field("own_colors", &Paint::own_colors);
}

namespace {
/// The models of `prop` itself: on it and beneath it, down to (not into) the parts welded onto it.
void CollectModels(Transform& t, bool top, std::vector<Model*>& out) {
  // The top object is exempt from this test, because the prop being painted may itself be a welded
  // part.
  if (!top && weld_group::IsPart(*t.scene_object())) return;
  for (Model* m : t.scene_object()->GetAll<Model>()) out.push_back(m);
  for (Transform* child : t.children()) CollectModels(*child, false, out);
}
}  // namespace

glm::vec4 Paint::Palette(int n) {
  static const glm::vec4 kPalette[kPaletteSize] = {
      {0.85f, 0.18f, 0.15f, 1.f}, {0.98f, 0.55f, 0.1f, 1.f}, {0.96f, 0.84f, 0.18f, 1.f}, {0.25f, 0.7f, 0.28f, 1.f},
      {0.18f, 0.45f, 0.85f, 1.f}, {0.55f, 0.3f, 0.75f, 1.f}, {0.95f, 0.95f, 0.93f, 1.f}, {0.12f, 0.12f, 0.13f, 1.f}};
  // The names in PaletteName must keep the same order as these colours.
  return kPalette[std::clamp(n, 0, kPaletteSize - 1)];
}

const char* Paint::PaletteName(int n) {
  static const char* const kNames[kPaletteSize] = {"Red", "Orange", "Yellow", "Green", "Blue", "Violet", "White", "Black"};
  return kNames[std::clamp(n, 0, kPaletteSize - 1)];
}

Paint* Paint::Apply(SceneObject& prop, glm::vec4 colour) {
  Paint* paint = prop.Get<Paint>();
  // Colours are recorded only when the component is new. Doing it on a repaint would store the
  // earlier paint as the models' own colour.
  if (!paint) {
    paint = prop.Add<Paint>();
    std::vector<Model*> found;
    CollectModels(*prop.transform(), true, found);
    for (Model* m : found) {
      paint->models.emplace_back(m);
      paint->own_colors.push_back(m->material.color);
    }
  }
  paint->color = colour;
  paint->Lay();
  return paint;
}

void Paint::Lay() {
  // A model that no longer exists is skipped, but its entry stays, so the indices still match
  // `own_colors`.
  for (const Ref<Model>& m : models)
    if (m) m->material.color = color;
}

void Paint::OnStart() { Lay(); }  // a copy's models take the paint the copy was made with

void Paint::Remove() {
  for (size_t i = 0; i < models.size() && i < own_colors.size(); ++i)
    if (Model* m = models[i].Get()) m->material.color = own_colors[i];
  // Destroys this component, not the prop; a later Apply would then record the colours afresh.
  World::Destroy(this);
}

}  // namespace game
