#pragma once
// The parameter panel: the buttons, force, speed and delay that newly placed gadgets take, and
// the player's walking speed, jump and flying speed. Its controls call the setters; a gadget
// setter stores the value for gadgets placed afterwards, a player setter applies it at once; a
// numeric value is shown in its read-out in the float text form of save files.
#include <tuple>

#include "engine/scene/SceneObject.h"
#include "game/core/Managers.h"
#include "game/core/RecordTraits.h"

namespace engine {
class Text;
}

namespace game {

class PlayerControllerRigidbody;

class Parameter : public engine::Component {
  ENGINE_COMPONENT(Parameter)
 public:
  static void Reflect(engine::Reflector<Parameter>& r);

  /// What new thrusters take.
  struct ThrusterSettings {
    /// Button number for pushing, 0..9.
    int push_button = 0;
    /// Button number for pulling, 0..9.
    int pull_button = 0;
    /// Thruster force, newtons.
    float force = 0;
    /// Read-out of `force`.
    engine::Ref<engine::Text> force_text;
    static constexpr auto Members() {
      return std::tuple{RecordMember{"push_button", &ThrusterSettings::push_button},
                        RecordMember{"pull_button", &ThrusterSettings::pull_button},
                        RecordMember{"force", &ThrusterSettings::force},
                        RecordMember{"force_text", &ThrusterSettings::force_text}};
    }
  };
  /// What new hover balls take.
  struct HoverSettings {
    /// Button number for raising, 0..9.
    int up_button = 0;
    /// Button number for lowering, 0..9.
    int down_button = 0;
    /// Rate of change of the target height, metres a second.
    float speed = 0;
    /// Read-out of `speed`.
    engine::Ref<engine::Text> speed_text;
    static constexpr auto Members() {
      return std::tuple{RecordMember{"up_button", &HoverSettings::up_button},
                        RecordMember{"down_button", &HoverSettings::down_button},
                        RecordMember{"speed", &HoverSettings::speed},
                        RecordMember{"speed_text", &HoverSettings::speed_text}};
    }
  };
  /// What new dynamite takes.
  struct DynamiteSettings {
    /// Button number that sets the dynamite off, 0..9.
    int button = 0;
    /// Delay in seconds of game time.
    float time = 0;
    /// Read-out of `time`.
    engine::Ref<engine::Text> time_text;
    static constexpr auto Members() {
      return std::tuple{RecordMember{"button", &DynamiteSettings::button},
                        RecordMember{"time", &DynamiteSettings::time},
                        RecordMember{"time_text", &DynamiteSettings::time_text}};
    }
  };
  /// The player's read-outs and the controller that receives the values.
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

  ThrusterSettings thrusterSettings;
  HoverSettings hoverSerttings;
  DynamiteSettings dynamiteSettings;
  PlayerSetting playerSettings;

  void SetThusterValue(float value);
  void SetThusterPush(int button);
  void SetThusterPull(int button);
  void SetHoverValue(float value);
  void SetHoverUp(int button);
  void SetHoverDown(int button);
  void SetDynamiteValue(float value);
  void SetDynamiteButton(int button);
  /// Walking speed, metres a second, applied to the player at once.
  void SetPlayerSpeedValue(float value);
  /// Upward speed of a jump, metres a second.
  void SetPlayerJumpValue(float value);
  /// Flying speed, metres a second.
  void SetPlayerFlySpeedValue(float value);
};

}  // namespace game

template <>
struct engine::FieldTraits<game::Parameter::ThrusterSettings> : game::RecordTraits<game::Parameter::ThrusterSettings> {};
template <>
struct engine::FieldTraits<game::Parameter::HoverSettings> : game::RecordTraits<game::Parameter::HoverSettings> {};
template <>
struct engine::FieldTraits<game::Parameter::DynamiteSettings> : game::RecordTraits<game::Parameter::DynamiteSettings> {};
template <>
struct engine::FieldTraits<game::Parameter::PlayerSetting> : game::RecordTraits<game::Parameter::PlayerSetting> {};
