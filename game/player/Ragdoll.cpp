/*
 * Works through one list of limb bodies, either destroying their objects on deactivation or
 * loosening their joints on command; both loops skip null entries, so the list may have holes.
 */
#include "game/player/Ragdoll.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/scene/World.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Ragdoll)

void Ragdoll::Reflect(Reflector<Ragdoll>& r) {
  r.Field("body_parts", &Ragdoll::body_parts).Method("FixTest", &Ragdoll::FixTest);
}

void Ragdoll::OnDeactivate() {
  // The list keeps its entries and their order.
  for (const Ref<Rigidbody>& part : body_parts)
    if (part) World::Destroy(part->scene_object());
}

void Ragdoll::FixTest() {
  for (const Ref<Rigidbody>& part : body_parts) {
    if (!part) continue;
    CharacterJoint* joint = part->scene_object()->Get<CharacterJoint>();
    if (!joint) continue;
    joint->twistLimitSpring = {0, 0};
    joint->swingLimitSpring = {0, 0};
    joint->enableProjection = false;
  }
}

}  // namespace game
