#pragma once
// A prop's paint: the colour the paint mode gave it, laid over every model of the prop itself (not
// over the welded parts or gadgets beneath it, which carry paint of their own). The models' own
// colours are kept so the paint can be taken off again (its undo).
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class Model;
}

namespace game {

class Paint : public engine::Component {
  ENGINE_COMPONENT(Paint)
 public:
  static void Reflect(engine::Reflector<Paint>& r);

  /// The colour, sRGB 0..1.
  glm::vec4 color{1.f};
  /// The prop's models and the colours they had before any paint, in the same order.
  std::vector<engine::Ref<engine::Model>> models;
  std::vector<glm::vec4> own_colors;

  /// Paints `prop` (adding its Paint when it has none); returns its paint.
  static Paint* Apply(engine::SceneObject& prop, glm::vec4 colour);
  /// Gives the models back their own colours and removes the paint.
  void Remove();
  /// The palette's colours, by number (clamped to the palette).
  static glm::vec4 Palette(int n);
  /// The palette colour's name ("Red", ...), by number (clamped to the palette).
  static const char* PaletteName(int n);
  static constexpr int kPaletteSize = 8;

  void OnStart() override;

 private:
  void Lay();
};

}  // namespace game
