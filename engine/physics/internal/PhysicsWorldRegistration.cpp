// Bodies, colliders and attachments coming and going; records entering and leaving Bullet's world.
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine::internal {

// Keeps the lists of bodies, colliders and attachments, and moves their records in and out of
// Bullet's world. Adding a body or collider just lists it and sets dirty_; RebuildStructure later
// decides which record a collider belongs to and builds the shapes. Removing one leaves a null in
// its list, counted in holes_, until CloseListGaps runs. A record goes from CreateRecord through
// AddToWorld to DestroyRecord, which undoes its ties before the pool takes it back.
void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  Record* r = CreateRecord(RecordKind::Body, rb.scene_object());
  r->rigidbody = &rb;
  r->needs_rebuild = true;
  rb.record_ = r;
  r->body_slot = static_cast<int>(bodies_.size());
  bodies_.push_back(r);
  if (rb.queued_) pending_.push_back(&rb);  // forces added before it was enabled
  dirty_ = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  if (!rb.registered_) return;
  rb.registered_ = false;
  // queued_ stays set, so AddRigidbody lists the body as pending again if it returns.
  if (rb.queued_) std::erase(pending_, &rb);
  if (Record* r = rb.record_) {
    bodies_[r->body_slot] = nullptr;  // the lists close up at the next rebuild, keeping their order
    ++holes_;
    // Saved because RebuildBody starts a new record from these fields: a body disabled in motion
    // goes on at the same speed when enabled again.
    if (btRigidBody* b = r->body(); b && r->in_world) {
      rb.velocity_ = ToGlm(b->getLinearVelocity());
      rb.angular_velocity_ = ToGlm(b->getAngularVelocity());
    }
    // The colliders outlive this record. Without a record they get a new place in the next
    // RebuildStructure, instead of pointing at a destroyed one.
    for (RecordChild& child : r->children)
      if (child.collider) {
        child.collider->record_ = nullptr;
        child.collider->child_index_ = -1;
      }
    DestroyRecord(r);
  }
  rb.record_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::QueuePending(Rigidbody& rb) {
  if (rb.queued_) return;
  rb.queued_ = true;
  // An unregistered body only keeps the flag; AddRigidbody lists it later. Either way it is listed
  // once.
  if (rb.registered_) pending_.push_back(&rb);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.list_slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.registered_) return;
  EmitExitsFor(c);
  c.registered_ = false;
  colliders_[c.list_slot_] = nullptr;
  c.list_slot_ = -1;
  ++holes_;
  if (Record* r = c.record_) {
    // A body's record goes on without this collider and is marked for rebuild, while a single
    // record exists for its one collider and goes with it.
    if (r->kind == RecordKind::Body) {
      Unlink(c, *r);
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
  // An attached joint or vehicle counts itself in its records' links: none means no user.
  if (!record || record->links == 0) return;
  for (Attachment* a : attachments_) {
    if (a->attached && a->Uses(record)) {
      a->Detach();
      a->attached = false;
    }
  }
}

// Pass the same records to RemoveConstraint: DetachUsers skips a record whose links are 0, so an
// unbalanced count would leave a joint on a body being rebuilt or destroyed. A null record is an
// end with no count to keep.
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
  // Bullet pairs two objects only if each one's mask admits the other's group. A trigger and a
  // kinematic body admit each other and pair up; two triggers do not, nor do a trigger and a
  // static collider.
  int group = kGroupStatic, mask = kGroupAll ^ kGroupStatic ^ kGroupKinematic ^ kGroupTrigger;
  switch (r.kind) {
    case RecordKind::Body:
      if (r.children.empty()) {
        group = kGroupDynamic;
        // The placeholder sphere of a body without colliders must not touch anything.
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
    world_->addCollisionObject(r.object(), group, mask);
  r.in_world = true;
}

void PhysicsWorld::RemoveFromWorld(Record& r) {
  if (!r.in_world) return;
  if (btRigidBody* b = r.body())
    world_->removeRigidBody(b);
  else
    world_->removeCollisionObject(r.object());
  r.in_world = false;
}

void PhysicsWorld::CloseListGaps() {
  if (holes_ == 0) return;
  holes_ = 0;
  // Erasing keeps the order, which HoldsExactly compares; filling gaps from the end would make
  // unchanged bodies look different and rebuild them.
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->list_slot_ = static_cast<int>(i);
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->body_slot = static_cast<int>(i);
}

Record* PhysicsWorld::CreateRecord(RecordKind kind, SceneObject* owner) {
  Record* r = pool_.Create(kind);
  r->owner = owner;
  r->owner_transform = owner->transform();
  r->list_index = static_cast<int>(records_.size());
  records_.push_back(r);
  return r;
}

void PhysicsWorld::DestroyRecord(Record* r) {
  DetachUsers(r);
  SetWatched(*r, false);
  world_->Forget(*r);
  if (r->fresh) std::erase(fresh_, r);
  if (r->kind != RecordKind::Body) std::erase(singles_, r);
  std::erase(kinematic_, r);
  // Out of the world before its shapes are released, as Bullet still uses them until then.
  RemoveFromWorld(*r);
  ReleaseShapes(*r);
  // The last record fills the gap, so removal needs no search: of 5 records, destroying index 1
  // moves the one at 4 to 1. If r is itself last, it is simply popped.
  Record* last = records_.back();
  records_[r->list_index] = last;
  last->list_index = r->list_index;
  records_.pop_back();
  pool_.Destroy(r);
}

void PhysicsWorld::ReleaseShapes(Record& r) {
  for (RecordChild& child : r.children) shapes_.Release(child.shape);
  shapes_.Release(r.placeholder);
  // Cleared so that a second call does not give the same shape back twice.
  r.placeholder = nullptr;
  r.children.clear();
  r.compound.reset();
}

Record* PhysicsWorld::CreateSingle(Collider& c, RecordKind kind) {
  Record* r = CreateRecord(kind, c.scene_object());
  r->single = &c;
  btCollisionObject* object = r->object();
  // Flags and activation are set before BuildSingle, which ends by adding the object to the world.
  // No contact response lets a trigger overlap bodies without pushing them.
  if (kind == RecordKind::Trigger)
    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
  else if (kind == RecordKind::Character)
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // Triggers and the character capsule stay awake to see sleeping bodies; static colliders sleep
  // as Bullet has them, so bodies asleep on them cost nothing.
  if (kind != RecordKind::Static) object->forceActivationState(DISABLE_DEACTIVATION);
  c.record_ = r;
  c.child_index_ = 0;
  singles_.push_back(r);
  SetWatched(*r, true);  // moved only by game code: watched, not polled
  BuildSingle(*r);
  return r;
}

}  // namespace engine::internal
