#pragma once
// How large a value a save may hold before the loader clamps it: the map's border is 550 m from its
// middle, so a place (or a part's offset from its group) 2 km out is far past anything the game
// makes, and a body 1 km/s fast has left the map; a thruster's push and a dynamite's delay are far
// beyond what the tool menu sets. Clamped values keep every sum of a group's placements finite.
namespace game::sane {

/// Metres: places, offsets, a hover ball's height.
inline constexpr float kDistance = 2000.f;
/// Metres a second: velocities, a hover ball's rate.
inline constexpr float kSpeed = 1000.f;
/// Newtons: a thruster's push.
inline constexpr float kForce = 1e6f;
/// Seconds: a dynamite's delay.
inline constexpr float kDelay = 3600.f;

}  // namespace game::sane
