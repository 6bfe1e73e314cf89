// Bodies, colliders and attachments coming and going; records entering and leaving Bullet's world.
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::internal {

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  bodies_.push_back(&rb);
  auto r = std::make_unique<Record>();
  r->kind = RecordKind::Body;
  r->rigidbody = &rb;
  r->owner = rb.game_object();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, nullptr);
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(r.get());
  r->object = std::move(body);
  r->needs_rebuild = true;
  rb.record_ = r.get();
  records_.push_back(std::move(r));
  dirty_ = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  if (!rb.registered_) return;
  rb.registered_ = false;
  std::erase(bodies_, &rb);
  if (Record* r = rb.record_) {
    if (btRigidBody* b = r->body(); b && r->in_world) {
      rb.velocity_ = ToGlm(b->getLinearVelocity());
      rb.angular_velocity_ = ToGlm(b->getAngularVelocity());
    }
    for (Collider* c : r->children)
      if (c) {
        c->record_ = nullptr;
        c->child_index_ = -1;
      }
    DestroyRecord(r);
  }
  rb.record_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  colliders_.push_back(&c);
  dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.registered_) return;
  EmitExitsFor(c);
  c.registered_ = false;
  std::erase(colliders_, &c);
  if (Record* r = c.record_) {
    if (r->kind == RecordKind::Body) {
      if (c.child_index_ >= 0 && size_t(c.child_index_) < r->children.size()) r->children[c.child_index_] = nullptr;
      r->needs_rebuild = true;
    } else {
      DestroyRecord(r);
    }
  }
  c.record_ = nullptr;
  c.child_index_ = -1;
  dirty_ = true;
}

void PhysicsWorld::AddAttachment(Attachment& a) {
  if (std::find(attachments_.begin(), attachments_.end(), &a) == attachments_.end()) attachments_.push_back(&a);
}

void PhysicsWorld::RemoveAttachment(Attachment& a) {
  if (a.attached) a.Detach();
  a.attached = false;
  std::erase(attachments_, &a);
}

void PhysicsWorld::DetachUsers(const Record* record) {
  for (Attachment* a : attachments_) {
    if (a->attached && a->Uses(record)) {
      a->Detach();
      a->attached = false;
    }
  }
}

void PhysicsWorld::AddConstraint(btTypedConstraint* c, Record* a, Record* b) {
  world_->addConstraint(c, true);
  if (a) ++a->links;
  if (b) ++b->links;
}

void PhysicsWorld::RemoveConstraint(btTypedConstraint* c, Record* a, Record* b) {
  world_->removeConstraint(c);
  if (a) --a->links;
  if (b) --b->links;
}

void PhysicsWorld::AddAction(btActionInterface* action, Record* r) {
  world_->addAction(action);
  if (r) ++r->links;
}

void PhysicsWorld::RemoveAction(btActionInterface* action, Record* r) {
  world_->removeAction(action);
  if (r) --r->links;
}

void PhysicsWorld::AddToWorld(Record& r) {
  if (r.in_world) return;
  int group = kGroupStatic, mask = kGroupAll ^ kGroupStatic ^ kGroupKinematic ^ kGroupTrigger;
  switch (r.kind) {
    case RecordKind::Body:
      if (r.children.empty()) {
        group = kGroupDynamic;
        mask = 0;
      } else if (r.rigidbody->isKinematic()) {
        group = kGroupKinematic;
        mask = kGroupAll ^ kGroupStatic ^ kGroupKinematic;
      } else {
        group = kGroupDynamic;
        mask = kGroupAll;
      }
      break;
    case RecordKind::Character:
      group = kGroupKinematic;
      mask = kGroupAll ^ kGroupStatic ^ kGroupKinematic;
      break;
    case RecordKind::Trigger:
      group = kGroupTrigger;
      mask = kGroupAll ^ kGroupStatic ^ kGroupTrigger;
      break;
    case RecordKind::Static:
      break;
  }
  if (btRigidBody* b = r.body())
    world_->addRigidBody(b, group, mask);
  else
    world_->addCollisionObject(r.object.get(), group, mask);
  r.in_world = true;
}

void PhysicsWorld::RemoveFromWorld(Record& r) {
  if (!r.in_world) return;
  if (btRigidBody* b = r.body())
    world_->removeRigidBody(b);
  else
    world_->removeCollisionObject(r.object.get());
  r.in_world = false;
}

void PhysicsWorld::DestroyRecord(Record* r) {
  DetachUsers(r);
  RemoveFromWorld(*r);
  std::erase_if(records_, [r](const std::unique_ptr<Record>& p) { return p.get() == r; });
}

Record* PhysicsWorld::CreateSingle(Collider& c, RecordKind kind) {
  auto r = std::make_unique<Record>();
  r->kind = kind;
  r->single = &c;
  r->owner = c.game_object();
  if (kind == RecordKind::Trigger) {
    r->object = std::make_unique<btCollisionObject>();
    r->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, nullptr);
    r->object = std::make_unique<btRigidBody>(info);
    if (kind == RecordKind::Character)
      r->object->setCollisionFlags(r->object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  r->object->forceActivationState(DISABLE_DEACTIVATION);
  r->object->setUserPointer(r.get());
  c.record_ = r.get();
  c.child_index_ = 0;
  Record* raw = r.get();
  records_.push_back(std::move(r));
  BuildSingle(*raw);
  return raw;
}

}  // namespace engine::internal
