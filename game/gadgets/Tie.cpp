/*
 * Finds the body that holds a tie's other end, tells when that end is gone, and removes the tie
 * with its joint; OtherBody gives null for a world point and a lost prop alike, so Rope asks
 * OtherEndLost first.
 */
#include "game/gadgets/Tie.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace game {

using namespace engine;

Rigidbody* Tie::OtherBody() const {
  Transform* t = other.Get();
  if (!t) return nullptr;
  // A body on the prop itself wins over the one on its root.
  Rigidbody* body = t->scene_object()->Get<Rigidbody>();
  return body ? body : t->root()->scene_object()->Get<Rigidbody>();
}

bool Tie::OtherEndLost() const {
  if (to_world) return false;
  Transform* t = other.Get();
  return !t || t->scene_object()->marked_for_destroy();
}

void Tie::Cut() {
  // The joint is a component of its own and would outlast the tie; it is null until it has been
  // made.
  if (Component* joint = TieJoint()) World::Destroy(joint);
  World::Destroy(this);
}

bool Tie::Joins(const Transform* t) const { return t && (t == transform() || t == other.Get()); }

std::vector<Tie*> TiesIn(SceneObject& object) { return object.GetAllInChildren<Tie>(); }

}  // namespace game
