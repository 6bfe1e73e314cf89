#pragma once
// What an undo record keeps of a body at the time of a weld.
#include <tuple>

#include "game/core/RecordTraits.h"

namespace game {

struct Rigidbody_Properties {
  /// Mass of the object's body, kg; 0 when the object had no body.
  float mass = 0;
  static constexpr auto Members() { return std::tuple{RecordMember{"mass", &Rigidbody_Properties::mass}}; }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::Rigidbody_Properties> : game::RecordTraits<game::Rigidbody_Properties> {};
