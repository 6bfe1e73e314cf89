#pragma once
// The enumerations several folders of the game branch on. Their owners spell them nested
// (`PlatformManager::Control`, `GUIManager::Controller_Type`); these are the same types.
#include "engine/core/FieldTraits.h"

namespace game {

/// The control scheme (`PlatformManager::Control`): keyboard and mouse, or touch. A scene setting,
/// fixed while the scene runs; read through ControlSession.
enum class ControlScheme { Pc = 0, Mobile = 1 };
/// The driving state (`GUIManager::Controller_Type`): on foot or driving.
enum class ControllerType { Player = 0, Car = 1 };

}  // namespace game

ENGINE_ENUM_NAMES(game::ControlScheme, "Pc", "Mobile")
ENGINE_ENUM_NAMES(game::ControllerType, "Player", "Car")
