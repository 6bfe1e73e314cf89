#pragma once
// A hover ball's settings: the parameter panel holds the buttons and the speed for the balls
// placed next, each ball carries them with its target height, and a save keeps all four on the
// ball's part element.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/SaneRange.h"
#include "game/core/SettingsTable.h"
#include "game/gadgets/HoverBall.h"

namespace engine {
class Text;
}

namespace game {

struct HoverSettings {
  /// Button number for raising, 0..9.
  int up_button = 0;
  /// Button number for lowering, 0..9.
  int down_button = 0;
  /// Rate of change of the target height, metres a second.
  float speed = 0;
  /// Read-out of `speed` on the panel.
  engine::Ref<engine::Text> speed_text;

  static constexpr auto Table() {
    return std::tuple{Setting{"up_button", &HoverSettings::up_button, &HoverBall::up_button, "Up_B"},
                      Setting{"down_button", &HoverSettings::down_button, &HoverBall::down_button, "Down_B"},
                      Setting{"speed", &HoverSettings::speed, &HoverBall::speed, "Speed", sane::kSpeed},
                      Saved{"height", &HoverBall::height, "Height", sane::kDistance}};
  }
  static constexpr auto Members() {
    return std::tuple_cat(RecordMembersOf(Table()), std::tuple{RecordMember{"speed_text", &HoverSettings::speed_text}});
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::HoverSettings> : game::RecordTraits<game::HoverSettings> {};
