#pragma once
// The parameter panel: the buttons, force, speed and delay that newly placed gadgets take, what new
// axles, ropes and balloons take and the paint's colour, and the player's walking speed, jump and
// flying speed. Its controls call the setters; a gadget
// setter stores the value for gadgets placed afterwards, a player setter applies it at once; a
// numeric value is shown in its read-out in the float text form of save files.
#include "engine/scene/SceneObject.h"
#include "game/core/Managers.h"
#include "game/gadgets/AxleSettings.h"
#include "game/gadgets/BalloonSettings.h"
#include "game/gadgets/DynamiteSettings.h"
#include "game/gadgets/HoverSettings.h"
#include "game/gadgets/PaintSettings.h"
#include "game/gadgets/PlayerSetting.h"
#include "game/gadgets/RopeSettings.h"
#include "game/gadgets/ThrusterSettings.h"

namespace game {

class Parameter : public engine::Component {
  ENGINE_COMPONENT(Parameter)
 public:
  static void Reflect(engine::Reflector<Parameter>& r);

  /// What new thrusters take.
  ThrusterSettings thrusterSettings;
  /// What new hover balls take.
  HoverSettings hoverSerttings;
  /// What new dynamite takes.
  DynamiteSettings dynamiteSettings;
  /// What new axles take.
  AxleSettings axleSettings;
  /// What new ropes take.
  RopeSettings ropeSettings;
  /// What new balloons take.
  BalloonSettings balloonSettings;
  /// The paint mode's colour and reach.
  PaintSettings paintSettings;
  /// The player's read-outs and the controller that receives the values.
  PlayerSetting playerSettings;

  void SetThusterValue(float value);
  void SetThusterPush(int button);
  void SetThusterPull(int button);
  void SetHoverValue(float value);
  void SetHoverUp(int button);
  void SetHoverDown(int button);
  void SetDynamiteValue(float value);
  void SetDynamiteButton(int button);
  void SetAxleSpeed(float value);
  void SetAxleTorque(float value);
  void SetAxleForward(int button);
  void SetAxleBack(int button);
  /// Rope length for new ropes, metres (0: the distance between the two points chosen).
  void SetRopeLength(float value);
  void SetBalloonLift(float value);
  /// The paint's palette colour by number (0..7).
  void SetPaintColour(int colour);
  void SetPaintWholeGroup(bool whole);
  /// Walking speed, metres a second, applied to the player at once.
  void SetPlayerSpeedValue(float value);
  /// Upward speed of a jump, metres a second.
  void SetPlayerJumpValue(float value);
  /// Flying speed, metres a second.
  void SetPlayerFlySpeedValue(float value);
};

}  // namespace game
