#pragma once
// The paint mode's settings: the palette colour props are painted with and whether a press paints
// the hit prop alone or its whole weld group.
#include <tuple>

#include "game/core/RecordTraits.h"

namespace game {

struct PaintSettings {
  /// The palette colour's number (Paint::Palette).
  int colour = 0;
  /// Whether a press paints every prop of the hit group.
  bool whole_group = false;

  static constexpr auto Members() {
    return std::tuple{RecordMember{"colour", &PaintSettings::colour},
                      RecordMember{"whole_group", &PaintSettings::whole_group}};
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::PaintSettings> : game::RecordTraits<game::PaintSettings> {};
