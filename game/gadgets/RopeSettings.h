#pragma once
// A rope's settings: the parameter panel holds the length for the ropes tied next (0: the distance
// between the two points chosen), each rope carries its length and thickness, and a save keeps both
// on the rope's element.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/SaneRange.h"
#include "game/core/SettingsTable.h"
#include "game/gadgets/Rope.h"

namespace engine {
class Text;
}

namespace game {

struct RopeSettings {
  /// Length of new ropes, metres; 0: the distance between the ends.
  float length = 0;
  /// Read-out of `length` on the panel.
  engine::Ref<engine::Text> length_text;

  static constexpr auto Table() {
    return std::tuple{Setting{"length", &RopeSettings::length, &Rope::length, "Length", sane::kDistance},
                      Saved{"thickness", &Rope::thickness, "Width", 1.f}};
  }
  static constexpr auto Members() {
    return std::tuple_cat(RecordMembersOf(Table()), std::tuple{RecordMember{"length_text", &RopeSettings::length_text}});
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::RopeSettings> : game::RecordTraits<game::RopeSettings> {};
