#pragma once
// A stick of dynamite's settings: the parameter panel holds them for the sticks placed next, each
// stick carries them (the button as `butNum`), and a save keeps them on the stick's own element.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/SaneRange.h"
#include "game/core/SettingsTable.h"
#include "game/gadgets/Dynamite.h"

namespace engine {
class Text;
}

namespace game {

struct DynamiteSettings {
  /// Button number that sets the dynamite off, 0..9.
  int button = 0;
  /// Delay in seconds of game time.
  float time = 0;
  /// Read-out of `time` on the panel.
  engine::Ref<engine::Text> time_text;

  static constexpr auto Table() {
    return std::tuple{Setting{"button", &DynamiteSettings::button, "butNum", &Dynamite::butNum, "Button"},
                      Setting{"time", &DynamiteSettings::time, &Dynamite::time, "Time", sane::kDelay}};
  }
  static constexpr auto Members() {
    return std::tuple_cat(RecordMembersOf(Table()), std::tuple{RecordMember{"time_text", &DynamiteSettings::time_text}});
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::DynamiteSettings> : game::RecordTraits<game::DynamiteSettings> {};
