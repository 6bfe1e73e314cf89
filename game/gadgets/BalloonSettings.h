#pragma once
// A balloon's settings: the parameter panel holds the lift of the balloons fitted next, each
// balloon carries it, and a save keeps it on the balloon's element.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/SaneRange.h"
#include "game/core/SettingsTable.h"
#include "game/gadgets/Balloon.h"

namespace engine {
class Text;
}

namespace game {

struct BalloonSettings {
  /// Upward pull of new balloons, newtons.
  float lift = 0;
  /// Read-out of `lift` on the panel.
  engine::Ref<engine::Text> lift_text;

  static constexpr auto Table() {
    return std::tuple{Setting{"lift", &BalloonSettings::lift, &Balloon::lift, "Lift", sane::kForce}};
  }
  static constexpr auto Members() {
    return std::tuple_cat(RecordMembersOf(Table()), std::tuple{RecordMember{"lift_text", &BalloonSettings::lift_text}});
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::BalloonSettings> : game::RecordTraits<game::BalloonSettings> {};
