/*
 * Builds the Bullet object inside each record, links it back to the record, and sets body mass
 * from the Rigidbody.
 */
#include "engine/physics/internal/Record.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

namespace engine::internal {
namespace {

std::variant<btRigidBody, btCollisionObject> MakeObject(RecordKind kind) {
  if (kind == RecordKind::Trigger) return std::variant<btRigidBody, btCollisionObject>(std::in_place_type<btCollisionObject>);
  return std::variant<btRigidBody, btCollisionObject>(std::in_place_type<btRigidBody>,
                                                      btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, nullptr));
}

}  // namespace

Record::Record(RecordKind kind) : kind(kind), storage_(MakeObject(kind)) { object()->setUserPointer(this); }

btCollisionObject* Record::object() const {
  return std::visit([](auto& o) -> btCollisionObject* { return &o; }, storage_);
}

// Null for triggers, whose storage holds a plain collision object.
btRigidBody* Record::body() const { return std::get_if<btRigidBody>(&storage_); }

void ApplyBodyMass(Record& r) {
  btRigidBody* b = r.body();
  if (r.rigidbody->isKinematic())
    b->setMassProps(0, btVector3(0, 0, 0));
  else
    b->setMassProps(std::max(1e-6f, r.rigidbody->mass()), r.inertia);
  b->updateInertiaTensor();
}

}  // namespace engine::internal
