// Welding: which record each collider belongs to, and rebuilding bodies' compounds and standalone
// colliders' shapes with every world pose kept and each body's mass as set.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CompoundTree.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/scene/SceneObject.h"

namespace engine::internal {

Rigidbody* PhysicsWorld::OwningBody(const SceneObject& object) {
  for (Transform* t = object.transform(); t; t = t->parent()) {
    for (const auto& comp : t->scene_object()->components()) {
      auto* rb = comp->As<Rigidbody>();
      if (rb && rb->registered_) return rb;
    }
  }
  return nullptr;
}

namespace {

/// Whether a body record holds exactly these colliders, in this order.
bool HoldsExactly(const Record& r, const std::vector<Collider*>& colliders) {
  if (r.children.size() != colliders.size()) return false;
  for (size_t i = 0; i < colliders.size(); ++i)
    if (r.children[i].collider != colliders[i]) return false;
  return true;
}

}  // namespace

void PhysicsWorld::Unlink(Collider& c, Record& body) {
  if (c.child_index_ >= 0 && size_t(c.child_index_) < body.children.size()) {
    RecordChild& child = body.children[c.child_index_];
    if (body.watched && child.collider && !child.on_owner) child.transform->Unwatch();
    child.collider = nullptr;
  }
  body.needs_rebuild = true;
  c.record_ = nullptr;
  c.child_index_ = -1;
}

void PhysicsWorld::RebuildStructure() {
  dirty_ = false;
  CloseListGaps();
  // Where each collider belongs now: its owning body's compound (listed as body and collider, in
  // the colliders' order), or a record of its own.
  std::vector<std::pair<Record*, Collider*>> desired;
  desired.reserve(colliders_.size());
  std::vector<Collider*> colliders = colliders_;
  for (Collider* c : colliders) {
    RecordKind want = RecordKind::Static;
    Record* target = nullptr;
    if (dynamic_cast<CharacterController*>(c)) {
      want = RecordKind::Character;
    } else if (c->isTrigger) {
      want = RecordKind::Trigger;
    } else if (Rigidbody* rb = OwningBody(*c->scene_object())) {
      want = RecordKind::Body;
      target = rb->record_;
    }
    Record* cur = c->record_;
    bool keep = want == RecordKind::Body ? cur == target
                                         : cur && cur->kind == want && cur->single == c && !cur->needs_rebuild;
    if (!keep && cur) {
      if (cur->kind == RecordKind::Body) {
        Unlink(*c, *cur);
      } else if (cur->kind == want && cur->single == c) {
        BuildSingle(*cur);  // same kind, new shape
        keep = true;
      } else {
        c->record_ = nullptr;
        DestroyRecord(cur);
      }
    }
    if (want == RecordKind::Body)
      desired.emplace_back(target, c);
    else if (!keep)
      CreateSingle(*c, want);
  }
  const long entering = std::count_if(bodies_.begin(), bodies_.end(), [](const Record* r) { return r->generation == 0; });
  crowds_.Reserve(entering);
  // Many bodies entering at once (a loaded save): the broadphase finds their pairs in one pass over
  // its trees at the next step, instead of searching the trees once for each body as it enters.
  if (entering >= kPairsFoundTogether) broadphase_->m_deferedcollide = true;
  auto by_body = [](const auto& a, const auto& b) { return std::less<Record*>()(a.first, b.first); };
  std::stable_sort(desired.begin(), desired.end(), by_body);
  std::vector<Collider*> want;
  for (Record* r : bodies_) {
    auto [from, to] = std::equal_range(desired.begin(), desired.end(), std::pair<Record*, Collider*>(r, nullptr), by_body);
    want.clear();
    for (auto it = from; it != to; ++it) want.push_back(it->second);
    if (r->needs_rebuild || !HoldsExactly(*r, want)) RebuildBody(*r, want);
  }
}

void PhysicsWorld::BuildSingle(Record& r) {
  RemoveFromWorld(r);
  Collider& c = *r.single;
  Transform& t = *c.transform();
  RecordChild child;
  child.collider = &c;
  child.transform = &t;
  child.params = c.Params();
  child.scale = t.world_scale();
  child.on_owner = true;
  c.built_params_ = child.params;
  c.built_as_trigger_ = r.kind == RecordKind::Trigger;
  btTransform pose;
  if (r.kind == RecordKind::Character) {
    auto& cc = static_cast<CharacterController&>(c);
    float radius = std::max(1e-3f, cc.radius);
    child.shape = shapes_.AcquireCapsule(radius, std::max(0.f, cc.height - 2 * radius));
    r.offset = btTransform(btQuaternion::getIdentity(), ToBt(cc.center));
    pose = btTransform(btQuaternion::getIdentity(), ToBt(t.position())) * r.offset;
  } else {
    child.shape = shapes_.Acquire(c, child.params, child.scale, false);
    r.offset = CenterOffset(child.params, child.scale);
    pose = PoseOf(t) * r.offset;
  }
  ReleaseShapes(r);  // after acquiring, so a shape that stays the same is kept, not rebuilt
  r.children.push_back(child);
  r.owner_version = t.world_version();
  r.needs_rebuild = false;
  r.object()->setCollisionShape(child.shape);
  if (!child.shape) return;  // nothing to collide with; stays out of the world
  r.object()->setWorldTransform(pose);
  r.object()->setInterpolationWorldTransform(pose);
  ++r.generation;
  AddToWorld(r);
}

namespace {

/// A body's colliders as compound children posed on the body's pivot, each with its share of the
/// body's mass (shared out by volume).
struct BodyParts {
  std::vector<RecordChild> children;
  std::vector<btScalar> masses;
};

BodyParts GatherParts(const Record& r, const std::vector<Collider*>& colliders, const btTransform& pivot,
                      ShapeCache& shapes) {
  const Rigidbody& rb = *r.rigidbody;
  const Transform& owner_t = *r.owner_transform;
  const btTransform pivot_inv = pivot.inverse();
  BodyParts parts;
  parts.children.reserve(colliders.size());
  parts.masses.reserve(colliders.size());
  float total_volume = 0;
  for (Collider* c : colliders) {
    RecordChild child;
    child.collider = c;
    child.transform = c->transform();
    child.params = c->Params();
    child.scale = child.transform->world_scale();
    child.shape = shapes.Acquire(*c, child.params, child.scale, true);
    if (!child.shape) continue;
    if (child.params.kind == ShapeParams::Kind::Mesh && !rb.isKinematic())
      Log::Warning(Str("MeshCollider on the moving body \"", r.owner->name, "\" collides as its convex hull"));
    child.on_owner = child.transform == &owner_t;
    // On the owner itself the pose is exact: no round trip through the world pose.
    child.local = (child.on_owner ? btTransform::getIdentity() : pivot_inv * PoseOf(*child.transform)) *
                  CenterOffset(child.params, child.scale);
    child.version = child.transform->world_version();
    float v = std::max(1e-6f, Volume(child.params, child.scale, child.shape));
    total_volume += v;
    parts.masses.push_back(v);
    parts.children.push_back(child);
  }
  for (btScalar& m : parts.masses) m = rb.mass() * m / total_volume;
  return parts;
}

/// The collision shape of a body's parts and the frame it sits in: the centre of mass with the
/// principal axes (or the owner's axes where they are principal already, and always for a car).
struct BodyShape {
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia{1, 1, 1};
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  btCollisionShape* placeholder = nullptr;
};

BodyShape CompoundOf(const BodyParts& parts, bool keep_axes) {
  BodyShape out;
  const std::vector<RecordChild>& kept = parts.children;
  btCompoundShape probe(false, static_cast<int>(kept.size()));
  for (const RecordChild& child : kept) probe.addChildShape(child.local, child.shape);
  probe.calculatePrincipalAxisTransform(parts.masses.data(), out.principal, out.inertia);
  // Keep the owner's axes where they are principal already (a plus sign's repeated moments
  // would otherwise turn the frame and its children arbitrarily, widening their bounding boxes),
  // and always for a car, whose wheels hang in those axes.
  btMatrix3x3 R = out.principal.getBasis();
  btMatrix3x3 tensor = R * btMatrix3x3(out.inertia.x(), 0, 0, 0, out.inertia.y(), 0, 0, 0, out.inertia.z()) * R.transpose();
  float off = std::abs(tensor[0][1]) + std::abs(tensor[0][2]) + std::abs(tensor[1][2]);
  float trace = std::abs(tensor[0][0]) + std::abs(tensor[1][1]) + std::abs(tensor[2][2]);
  if (keep_axes || off <= 1e-5f * trace) {
    out.inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    out.principal.setBasis(btMatrix3x3::getIdentity());
  }
  btTransform principal_inv = out.principal.inverse();
  const int count = static_cast<int>(kept.size());
  if (count < CompoundTree::kFromChildren) {
    out.compound = std::make_unique<btCompoundShape>(true, count);
    for (const RecordChild& child : kept) out.compound->addChildShape(principal_inv * child.local, child.shape);
  } else {
    // A large group's tree is built in one pass instead of one insertion a part.
    auto large = std::make_unique<CompoundTree>(count);
    for (const RecordChild& child : kept) large->addChildShape(principal_inv * child.local, child.shape);
    large->BuildTree();
    out.compound = std::move(large);
  }
  out.shape = out.compound.get();
  // One shape sitting on the centre of mass needs no compound around it (a cheaper contact path).
  const btTransform& only = out.compound->getChildTransform(0);
  if (kept.size() == 1 && only.getOrigin().length2() < 1e-10f &&
      std::abs(std::abs(only.getRotation().w()) - 1.f) < 1e-6f) {
    out.shape = kept[0].shape;
    out.compound.reset();
  }
  return out;
}

BodyShape ShapeOf(const BodyParts& parts, const Record& r, ShapeCache& shapes) {
  const std::vector<RecordChild>& kept = parts.children;
  if (kept.size() > 1 || (kept.size() == 1 && r.keep_axes)) return CompoundOf(parts, r.keep_axes);
  BodyShape out;
  if (kept.empty()) {
    // A body without colliders still moves; it touches nothing (see AddToWorld).
    const float k = 0.1f * r.rigidbody->mass();
    out.inertia = btVector3(k, k, k);
    out.shape = out.placeholder = shapes.AcquireSphere(0.01f);
    return out;
  }
  // One shape needs no compound: its own frame is a principal frame. (The principal axes of a
  // cube's or a capsule's repeated moments could otherwise come out turned arbitrarily.)
  out.principal = kept[0].local;
  kept[0].shape->calculateLocalInertia(parts.masses[0], out.inertia);
  out.shape = kept[0].shape;
  return out;
}

}  // namespace

void PhysicsWorld::RebuildBody(Record& r, const std::vector<Collider*>& colliders) {
  DetachUsers(&r);
  SetWatched(r, false);  // awake again once rebuilt, and compared with its transforms until it sleeps
  if (!r.fresh) {
    r.fresh = true;
    fresh_.push_back(&r);
  }
  Rigidbody& rb = *r.rigidbody;
  btRigidBody* body = r.body();
  const bool first = r.generation == 0;
  const btVector3 lin = first ? ToBt(rb.velocity_) : body->getLinearVelocity();
  const btVector3 ang = first ? ToBt(rb.angular_velocity_) : body->getAngularVelocity();
  RemoveFromWorld(r);

  // Each collider's pose on the body's pivot, from the world poses as they are now.
  Transform& owner_t = *r.owner_transform;
  const btTransform pivot = PoseOf(owner_t);
  BodyParts parts = GatherParts(r, colliders, pivot, shapes_);
  BodyShape built = ShapeOf(parts, r, shapes_);
  SwapChildren(r, std::move(parts.children), std::move(built.compound), built.shape, built.placeholder);
  r.inertia = built.inertia;
  r.offset = built.principal;
  r.offset_is_identity = built.principal == btTransform::getIdentity();

  ApplyFreeze(r);
  // Round bodies (balls, barrels, wheels) meet some resistance rolling over the ground, and so come
  // to rest instead of rolling on across the map.
  const bool round = std::any_of(r.children.begin(), r.children.end(), [](const RecordChild& c) {
    return c.params.kind == ShapeParams::Kind::Sphere || c.params.kind == ShapeParams::Kind::Capsule;
  });
  body->setRollingFriction(round ? kRollingResistance : 0.f);
  btTransform com = pivot * built.principal;
  if (first && !rb.isKinematic() && !r.children.empty()) {
    // Entering the world: set aside if it lies inside a crowd of others entering with it.
    btVector3 min, max;
    built.shape->getAabb(com, min, max);
    const btVector3 shift = crowds_.Place(min, max);
    if (!shift.isZero()) {
      com.setOrigin(com.getOrigin() + shift);
      owner_t.SetPosition(owner_t.position() + ToGlm(shift));
    }
  }
  body->setCenterOfMassTransform(com);
  body->setInterpolationWorldTransform(com);
  SeeChildren(r);
  r.prev_position = r.cur_position = owner_t.position();
  r.prev_rotation = r.cur_rotation = owner_t.rotation();
  ApplyKinematic(r);  // adds to the world with the groups of its kind
  if (!rb.isKinematic()) {
    body->setLinearVelocity(lin);
    body->setAngularVelocity(rb.freezeRotation() ? btVector3(0, 0, 0) : ang);
  }
  rb.applied_drag_ = rb.applied_angular_drag_ = rb.applied_sleep_ = -1.f;
  r.needs_rebuild = false;
  ++r.generation;
}

void PhysicsWorld::SwapChildren(Record& r, std::vector<RecordChild> children, std::unique_ptr<btCompoundShape> compound,
                                btCollisionShape* shape, btCollisionShape* placeholder) {
  // The old children give their shapes back after the new ones took theirs.
  r.body()->setCollisionShape(shape);
  for (RecordChild& old : r.children)
    if (old.collider && old.collider->record_ == &r) {
      old.collider->record_ = nullptr;
      old.collider->child_index_ = -1;
    }
  ReleaseShapes(r);
  r.children = std::move(children);
  r.placeholder = placeholder;
  r.compound = std::move(compound);
  r.offset_children = false;
  for (size_t i = 0; i < r.children.size(); ++i) {
    RecordChild& child = r.children[i];
    if (!child.collider) continue;
    child.collider->record_ = &r;
    child.collider->child_index_ = static_cast<int>(i);
    child.collider->built_params_ = child.params;
    child.collider->built_as_trigger_ = false;
    r.offset_children = r.offset_children || !child.on_owner;
  }
}

}  // namespace engine::internal
