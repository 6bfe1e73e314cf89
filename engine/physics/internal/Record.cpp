/*
 * Builds the Bullet object inside a record, a plain collision object for triggers and a rigid body
 * for other kinds, and points it back at the record so that RecordOf can find it.
 */
#include "engine/physics/internal/Record.h"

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

// Null for a trigger, which is how AddToWorld picks the matching Bullet call.
btRigidBody* Record::body() const { return std::get_if<btRigidBody>(&storage_); }

}  // namespace engine::internal
