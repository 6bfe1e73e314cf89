#pragma once
// The tags of what the hand tools build with. A weld group is a tree whose topmost object (the
// root) carries the group's only rigid body; its other tagged parts are direct children of the
// root. Props are tagged "WeldObject" (may be welded) or "NotWeldObject" (never welded), gadgets
// "Thruster" or "HoverBall"; a ragdoll's root is tagged "Ragdoll" and its limbs "RagdollPart".
#include "engine/scene/SceneObject.h"

namespace game::weld_group {

/// A prop: carried, deleted, copied and fitted with gadgets by the tools.
inline bool IsProp(const engine::SceneObject& o) { return o.HasTag("WeldObject") || o.HasTag("NotWeldObject"); }
/// A thruster or a hover ball.
inline bool IsGadget(const engine::SceneObject& o) { return o.HasTag("Thruster") || o.HasTag("HoverBall"); }
/// What belongs to a group: a prop or a gadget. A weld moves these, a save lists them.
inline bool IsPart(const engine::SceneObject& o) { return IsProp(o) || IsGadget(o); }
/// A ragdoll's limb.
inline bool IsLimb(const engine::SceneObject& o) { return o.HasTag("RagdollPart"); }

}  // namespace game::weld_group
