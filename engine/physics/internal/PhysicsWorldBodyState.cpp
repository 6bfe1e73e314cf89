// Mass, rotation freeze, gravity and the kinematic switch applied to a body's Bullet object.
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::internal {

// Copies a Rigidbody's freeze, gravity and kinematic settings onto its Bullet body. ApplyKinematic
// is the full path: it takes the record out of the world, stops it, switches its flags, applies
// mass and gravity and adds it back. It leaves the velocities at zero, so RebuildBody, which calls
// it last, restores them for moving bodies.
void PhysicsWorld::ApplyFreeze(Record& r) {
  btRigidBody* b = r.body();
  b->setAngularFactor(r.rigidbody->freezeRotation() ? 0.f : 1.f);
  if (r.rigidbody->freezeRotation()) b->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyGravity(Record& r) {
  btRigidBody* b = r.body();
  if (r.rigidbody->useGravity() && !r.rigidbody->isKinematic()) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(ToBt(gravity_));
  } else {
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::ApplyKinematic(Record& r) {
  btRigidBody* b = r.body();
  bool was_in = r.in_world;
  // Must come before the switch: AddToWorld picks group and mask from isKinematic() and returns
  // early for a record still in the world.
  RemoveFromWorld(r);
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  b->setInterpolationWorldTransform(b->getWorldTransform());
  const bool listed = std::find(kinematic_.begin(), kinematic_.end(), &r) != kinematic_.end();
  if (r.rigidbody->isKinematic() != listed) {
    if (listed)
      std::erase(kinematic_, &r);
    else
      kinematic_.push_back(&r);
  }
  if (r.rigidbody->isKinematic()) {
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced because Bullet's setActivationState does not leave DISABLE_DEACTIVATION, and the body
    // could then never sleep again.
    b->forceActivationState(ACTIVE_TAG);
    b->setDeactivationTime(0);
  }
  ApplyBodyMass(r);
  ApplyGravity(r);
  (void)was_in;
  AddToWorld(r);
  ApplyGravity(r);
}

}  // namespace engine::internal
