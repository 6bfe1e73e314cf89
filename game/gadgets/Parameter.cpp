/*
 * Keeps the panel's current choices in one settings record per gadget kind and passes the player's
 * values on to the player controller. The gadget setters write their record, and those that take a
 * float also send it to a read-out through Show. The player setters have no number of their own to
 * write: the value goes to the read-out and, when one is set, to the controller. The setters do
 * not depend on one another, so they can be called in any order.
 */
#include "game/gadgets/Parameter.h"

#include "engine/core/NumberText.h"
#include <algorithm>

#include "engine/ui/Text.h"
#include "game/gadgets/Paint.h"
#include "game/player/PlayerControllerRigidbody.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Parameter)

void Parameter::Reflect(Reflector<Parameter>& r) {
  // The strings are spelt exactly like the members, "hoverSerttings" and "SetThusterValue"
  // included. Whatever looks a field or method up by name has to use the same spelling, so a
  // rename must cover both sides.
  r.Field("thrusterSettings", &Parameter::thrusterSettings)
      .Field("hoverSerttings", &Parameter::hoverSerttings)
      .Field("dynamiteSettings", &Parameter::dynamiteSettings)
      .Field("axleSettings", &Parameter::axleSettings)
      .Field("ropeSettings", &Parameter::ropeSettings)
      .Field("balloonSettings", &Parameter::balloonSettings)
      .Field("paintSettings", &Parameter::paintSettings)
      .Field("playerSettings", &Parameter::playerSettings)
      .Method("SetThusterValue", &Parameter::SetThusterValue)
      .Method("SetThusterPush", &Parameter::SetThusterPush)
      .Method("SetThusterPull", &Parameter::SetThusterPull)
      .Method("SetHoverValue", &Parameter::SetHoverValue)
      .Method("SetHoverUp", &Parameter::SetHoverUp)
      .Method("SetHoverDown", &Parameter::SetHoverDown)
      .Method("SetDynamiteValue", &Parameter::SetDynamiteValue)
      .Method("SetDynamiteButton", &Parameter::SetDynamiteButton)
      .Method("SetAxleSpeed", &Parameter::SetAxleSpeed)
      .Method("SetAxleTorque", &Parameter::SetAxleTorque)
      .Method("SetAxleForward", &Parameter::SetAxleForward)
      .Method("SetAxleBack", &Parameter::SetAxleBack)
      .Method("SetRopeLength", &Parameter::SetRopeLength)
      .Method("SetBalloonLift", &Parameter::SetBalloonLift)
      .Method("SetPaintColour", &Parameter::SetPaintColour)
      .Method("SetPaintWholeGroup", &Parameter::SetPaintWholeGroup)
      .Method("SetPlayerSpeedValue", &Parameter::SetPlayerSpeedValue)
      .Method("SetPlayerJumpValue", &Parameter::SetPlayerJumpValue)
      .Method("SetPlayerFlySpeedValue", &Parameter::SetPlayerFlySpeedValue);
}

namespace {
// A read-out is optional: with an empty reference the text is skipped, while the value the setter
// stored or passed on still counts.
void Show(const Ref<Text>& text, float value) {
  if (text) text->SetText(FloatText(value));
}
}  // namespace

// The record and the read-out get the same argument, so they agree after each call. The other
// float setters for gadgets follow this pattern.
void Parameter::SetThusterValue(float value) {
  thrusterSettings.force = value;
  Show(thrusterSettings.force_text, value);
}

// Button numbers have no read-out, so they are only stored. Thruster::Push later compares the
// number for equality.
void Parameter::SetThusterPush(int button) { thrusterSettings.push_button = button; }

void Parameter::SetThusterPull(int button) { thrusterSettings.pull_button = button; }

void Parameter::SetHoverValue(float value) {
  hoverSerttings.speed = value;
  Show(hoverSerttings.speed_text, value);
}

void Parameter::SetHoverUp(int button) { hoverSerttings.up_button = button; }

void Parameter::SetHoverDown(int button) { hoverSerttings.down_button = button; }

void Parameter::SetDynamiteValue(float value) {
  dynamiteSettings.time = value;
  Show(dynamiteSettings.time_text, value);
}

void Parameter::SetDynamiteButton(int button) { dynamiteSettings.button = button; }

void Parameter::SetAxleSpeed(float value) {
  axleSettings.speed = value;
  Show(axleSettings.speed_text, value);
}

void Parameter::SetAxleTorque(float value) {
  axleSettings.torque = value;
  Show(axleSettings.torque_text, value);
}

void Parameter::SetAxleForward(int button) { axleSettings.forward_button = button; }

void Parameter::SetAxleBack(int button) { axleSettings.back_button = button; }

// A length of 0 is stored and shown as 0; the distance it stands for is not worked out here.
void Parameter::SetRopeLength(float value) {
  ropeSettings.length = value;
  Show(ropeSettings.length_text, value);
}

void Parameter::SetBalloonLift(float value) {
  balloonSettings.lift = value;
  Show(balloonSettings.lift_text, value);
}

void Parameter::SetPaintColour(int colour) {
  // The clamp comes before the palette lookups below, so both get a valid index: with colours
  // 0..7, 12 becomes 7 and -3 becomes 0.
  paintSettings.colour = std::clamp(colour, 0, Paint::kPaletteSize - 1);
  // Show is not used here because the read-out gives the colour's name, not its number, and is
  // tinted as well. Both come from the clamped value, so name and tint match.
  if (Text* text = paintSettings.colour_text.Get()) {
    text->SetText(Paint::PaletteName(paintSettings.colour));
    text->color = Paint::Palette(paintSettings.colour);
  }
}

void Parameter::SetPaintWholeGroup(bool whole) { paintSettings.whole_group = whole; }

// The read-out does not wait for a controller: with none set, the text changes and the speed is
// kept nowhere.
void Parameter::SetPlayerSpeedValue(float value) {
  Show(playerSettings.speed_text, value);
  if (playerSettings.player_controller) playerSettings.player_controller->playerSpeed = value;
}

void Parameter::SetPlayerJumpValue(float value) {
  Show(playerSettings.jump_text, value);
  if (playerSettings.player_controller) playerSettings.player_controller->JumpVelocity = value;
}

void Parameter::SetPlayerFlySpeedValue(float value) {
  Show(playerSettings.fly_speed_text, value);
  if (playerSettings.player_controller) playerSettings.player_controller->fly_speed = value;
}

}  // namespace game
