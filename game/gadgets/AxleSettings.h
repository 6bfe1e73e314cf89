#pragma once
// An axle's settings: the parameter panel holds them for the axles made next, each axle carries
// them, and a save keeps them on the axle's element.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/SaneRange.h"
#include "game/core/SettingsTable.h"
#include "game/gadgets/Axle.h"

namespace engine {
class Text;
}

namespace game {

struct AxleSettings {
  /// Button number for driving forward, 0..9.
  int forward_button = 0;
  /// Button number for driving backward, 0..9.
  int back_button = 0;
  /// Motor speed, degrees a second.
  float speed = 0;
  /// Motor torque, newton metres.
  float torque = 0;
  /// Read-outs of `speed` and `torque` on the panel.
  engine::Ref<engine::Text> speed_text;
  engine::Ref<engine::Text> torque_text;

  static constexpr auto Table() {
    return std::tuple{Setting{"forward_button", &AxleSettings::forward_button, &Axle::forward_button, "Forward_B"},
                      Setting{"back_button", &AxleSettings::back_button, &Axle::back_button, "Back_B"},
                      Setting{"speed", &AxleSettings::speed, &Axle::speed, "Speed", sane::kSpeed},
                      Setting{"torque", &AxleSettings::torque, &Axle::torque, "Torque", sane::kForce}};
  }
  static constexpr auto Members() {
    return std::tuple_cat(RecordMembersOf(Table()), std::tuple{RecordMember{"speed_text", &AxleSettings::speed_text},
                                                               RecordMember{"torque_text", &AxleSettings::torque_text}});
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::AxleSettings> : game::RecordTraits<game::AxleSettings> {};
