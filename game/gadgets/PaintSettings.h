#pragma once
// The paint mode's settings: the palette colour props are painted with and whether a press paints
// the hit prop alone or its whole weld group.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/RecordTraits.h"

namespace engine {
class Text;
}

namespace game {

struct PaintSettings {
  /// The palette colour's number (Paint::Palette).
  int colour = 0;
  /// Whether a press paints every prop of the hit group.
  bool whole_group = false;
  /// Read-out naming the colour on the panel, drawn in it.
  engine::Ref<engine::Text> colour_text;

  static constexpr auto Members() {
    return std::tuple{RecordMember{"colour", &PaintSettings::colour},
                      RecordMember{"whole_group", &PaintSettings::whole_group},
                      RecordMember{"colour_text", &PaintSettings::colour_text}};
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::PaintSettings> : game::RecordTraits<game::PaintSettings> {};
