#pragma once
// The parameter panel's player record: the read-outs of the walking speed, the jump and the flying
// speed, and the player controller that takes the values at once.
#include <tuple>

#include "engine/scene/RefTraits.h"
#include "game/core/RecordTraits.h"
#include "game/player/PlayerControllerRigidbody.h"

namespace engine {
class Text;
}

namespace game {

struct PlayerSetting {
  engine::Ref<engine::Text> speed_text;
  engine::Ref<engine::Text> jump_text;
  engine::Ref<engine::Text> fly_speed_text;
  engine::Ref<PlayerControllerRigidbody> player_controller;
  static constexpr auto Members() {
    return std::tuple{RecordMember{"speed_text", &PlayerSetting::speed_text},
                      RecordMember{"jump_text", &PlayerSetting::jump_text},
                      RecordMember{"fly_speed_text", &PlayerSetting::fly_speed_text},
                      RecordMember{"player_controller", &PlayerSetting::player_controller}};
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::PlayerSetting> : game::RecordTraits<game::PlayerSetting> {};
