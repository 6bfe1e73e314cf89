#pragma once
// A thruster's settings: the parameter panel holds them for the thrusters placed next, each
// thruster carries them, and a save keeps them on the thruster's part element.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/SaneRange.h"
#include "game/core/SettingsTable.h"
#include "game/gadgets/Thruster.h"

namespace engine {
class Text;
}

namespace game {

struct ThrusterSettings {
  /// Button number for pushing, 0..9.
  int push_button = 0;
  /// Button number for pulling, 0..9.
  int pull_button = 0;
  /// Thruster force, newtons.
  float force = 0;
  /// Read-out of `force` on the panel.
  engine::Ref<engine::Text> force_text;

  static constexpr auto Table() {
    return std::tuple{Setting{"push_button", &ThrusterSettings::push_button, &Thruster::push_button, "Push_B"},
                      Setting{"pull_button", &ThrusterSettings::pull_button, &Thruster::pull_button, "Pull_B"},
                      Setting{"force", &ThrusterSettings::force, &Thruster::force, "Force", sane::kForce}};
  }
  static constexpr auto Members() {
    return std::tuple_cat(RecordMembersOf(Table()), std::tuple{RecordMember{"force_text", &ThrusterSettings::force_text}});
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::ThrusterSettings> : game::RecordTraits<game::ThrusterSettings> {};
