// Contacts after each step: bodies touching something, and trigger enter and exit per collider pair.
#include <algorithm>
#include <iterator>
#include <tuple>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine::internal {

// Orders pairs by trigger id, then other id, index before generation, so an id with the same index
// but another generation makes a different pair. The sort, set differences and binary search below
// all depend on this one order.
bool PhysicsWorld::PairKey::operator<(const PairKey& o) const {
  auto key = [](const PairKey& k) {
    return std::tuple(k.trigger.index, k.trigger.generation, k.other.index, k.other.generation);
  };
  return key(*this) < key(o);
}

std::vector<PhysicsWorld::PairKey> PhysicsWorld::CollectContacts() {
  // Advanced before any stamping, so stamps from the previous step stop matching. WriteBackPoses
  // gives its free-fall correction only to bodies whose stamp differs from this number.
  ++step_;
  // Bodies that are awake and touch something (sleeping ones are not read: nothing of theirs changed).
  for (Record* r : world_->awake()) {
    if (!r) continue;
    // Both sides must have contact response; overlapping a trigger therefore does not count as
    // touching, and a body falling through one is still in free flight.
    for (const btPersistentManifold* m : r->manifolds)
      if (m->getNumContacts() > 0 && m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse()) {
        r->object()->setUserIndex2(step_);
        break;
      }
  }
  // The collider pairs inside triggers.
  std::vector<PairKey> now;
  for (Record* trig : singles_) {
    if (trig->kind != RecordKind::Trigger) continue;
    for (const btPersistentManifold* m : trig->manifolds) {
      if (m->getNumContacts() == 0) continue;
      const bool t0 = m->getBody0() == trig->object();
      Record* other = RecordOf(t0 ? m->getBody1() : m->getBody0());
      if (!other || !other->object()->hasContactResponse()) continue;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        // Bullet keeps contact points for shapes that are near but still apart; a positive
        // distance is a gap, not an overlap.
        if (pt.getDistance() > 0) continue;
        Collider* oc = ColliderAt(other->object(), t0 ? pt.m_index1 : pt.m_index0);
        if (!oc) continue;
        // A static collider counts only if the trigger itself belongs to a body.
        bool has_body = other->kind == RecordKind::Body || other->kind == RecordKind::Character ||
                        OwningBody(*trig->single->scene_object()) != nullptr;
        // One pair can be pushed once per contact point; UpdateTriggerPairs drops the repeats.
        if (has_body) now.push_back({trig->single->Id(), oc->Id()});
      }
    }
  }
  return now;
}

// Compares the last step's sorted pairs with this step's. With pairs_ {A, B} and now {B, C, B},
// now becomes {B, C}, A gets an exit, C an enter, and B nothing.
void PhysicsWorld::UpdateTriggerPairs(std::vector<PairKey> now) {
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<PairKey> exits, enters;
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exits));
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters));
  // Stored before any handler runs, so an EmitExitsFor call made during delivery edits the current
  // set. An enter whose pair has been removed that way is then skipped.
  pairs_ = std::move(now);
  for (const PairKey& k : exits) Deliver(k, false);
  for (const PairKey& k : enters)
    if (std::binary_search(pairs_.begin(), pairs_.end(), k)) Deliver(k, true);
}

namespace {
void SendTrigger(SceneObject* target, Collider& other, bool enter) {
  if (!target) return;
  // Handlers may add or destroy components, so the ids are copied first and each is looked up
  // again just before its call.
  std::vector<ObjectId> ids;
  for (const auto& c : target->components()) ids.push_back(c->Id());
  for (ObjectId id : ids) {
    auto* c = static_cast<Component*>(Object::Find(id));
    if (!c || !c->created() || c->marked_for_destroy() || c->scene_object() != target) continue;
    if (enter)
      c->OnTriggerEntered(other);
    else
      c->OnTriggerLeft(other);
  }
}
}  // namespace

void PhysicsWorld::Deliver(const PairKey& pair, bool enter) {
  auto* trig = static_cast<Collider*>(Object::Find(pair.trigger));
  auto* other = static_cast<Collider*>(Object::Find(pair.other));
  if (!trig || !other || !trig->scene_object() || !other->scene_object()) return;
  SceneObject* trig_obj = trig->scene_object();
  SceneObject* other_obj = other->scene_object();
  Rigidbody* trig_body = OwningBody(*trig_obj);
  Rigidbody* other_body = OwningBody(*other_obj);
  SendTrigger(trig_obj, *other, enter);
  if (trig_body && trig_body->scene_object() != trig_obj)
    SendTrigger(trig_body->scene_object(), *other, enter);
  // The handlers just called may have destroyed either collider, and the second half still uses
  // both.
  if (!Object::Find(pair.trigger) || !Object::Find(pair.other)) return;
  SendTrigger(other_obj, *trig, enter);
  if (other_body && other_body->scene_object() != other_obj)
    SendTrigger(other_body->scene_object(), *trig, enter);
}

// Ends every pair the collider is in, on either side. The pairs leave pairs_ before delivery, so
// handlers can change the set safely and the next update does not report the same exits again.
// Erasing keeps the rest sorted.
void PhysicsWorld::EmitExitsFor(const Collider& c) {
  std::vector<PairKey> gone;
  std::erase_if(pairs_, [&](const PairKey& k) {
    bool hit = k.trigger == c.Id() || k.other == c.Id();
    if (hit) gone.push_back(k);
    return hit;
  });
  for (const PairKey& k : gone) Deliver(k, false);
}

}  // namespace engine::internal
