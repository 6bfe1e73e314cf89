#pragma once
// The tie between two props (an axle or a rope, game/gadgets/Tie.h), declared by its class name so
// that folders which do not see the gadgets (the undo history's record, read by the scene's
// managers) can hold a reference to one.
#include "engine/scene/RefTraits.h"
#include "engine/scene/SceneObject.h"

namespace game {
class Tie;
}  // namespace game

ENGINE_DECLARE_COMPONENT(game::Tie, "Tie");
