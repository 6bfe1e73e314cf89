#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::internal {
namespace {

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

/// The shape's own offset inside its object: the collider centre, scaled with the object.
btTransform CenterOffset(const ShapeParams& p, const glm::vec3& scale) {
  return btTransform(btQuaternion::getIdentity(), ToBt(p.center * scale));
}

float Volume(const ShapeParams& p, const glm::vec3& scale, const btCollisionShape* shape) {
  constexpr float kPi = 3.14159265f;
  glm::vec3 s = glm::abs(scale);
  switch (p.kind) {
    case ShapeParams::Kind::Box:
      return std::abs(p.dims.x * p.dims.y * p.dims.z) * s.x * s.y * s.z;
    case ShapeParams::Kind::Sphere: {
      float r = p.dims.x * std::max({s.x, s.y, s.z});
      return 4.f / 3.f * kPi * r * r * r;
    }
    case ShapeParams::Kind::Capsule: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      float r = c->getRadius(), h = 2 * c->getHalfHeight();
      return kPi * r * r * h + 4.f / 3.f * kPi * r * r * r;
    }
    case ShapeParams::Kind::Mesh: {
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 d = mx - mn;
      return d.x() * d.y() * d.z();
    }
  }
  return 1.f;
}

/// The linear damping Bullet needs so that 1/(1 + drag·dt) of the velocity is kept each step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0.f;
  return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return EngineContext::Current().Get<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  World::AddSystem(this);
  World::AddHierarchyListener([this](GameObject&) { MarkDirty(); });
}

bool PhysicsWorld::PairKey::operator<(const PairKey& o) const {
  auto key = [](const PairKey& k) {
    return std::tuple(k.trigger.index, k.trigger.generation, k.other.index, k.other.generation);
  };
  return key(*this) < key(o);
}

// ---- registration ----------------------------------------------------------------------------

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

// ---- records ---------------------------------------------------------------------------------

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

PhysicsWorld::~PhysicsWorld() {
  // Whatever is left leaves the Bullet world before the world goes.
  for (auto& r : records_) RemoveFromWorld(*r);
}

void PhysicsWorld::DestroyRecord(Record* r) {
  DetachUsers(r);
  RemoveFromWorld(*r);
  std::erase_if(records_, [r](const std::unique_ptr<Record>& p) { return p.get() == r; });
}

namespace {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<const CollisionMesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

BuiltShape BuildShape(const Collider& c, const ShapeParams& p, const glm::vec3& scale, bool moving) {
  BuiltShape out;
  glm::vec3 s = glm::abs(scale);
  switch (p.kind) {
    case ShapeParams::Kind::Box: {
      glm::vec3 half = glm::max(glm::abs(p.dims) * s * 0.5f, glm::vec3(1e-3f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      out.shape = std::move(box);
      break;
    }
    case ShapeParams::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(std::max(1e-3f, p.dims.x * std::max({s.x, s.y, s.z})));
      break;
    case ShapeParams::Kind::Capsule: {
      int dir = std::clamp(static_cast<int>(p.dims.z), 0, 2);
      float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(1e-3f, p.dims.x * across);
      float h = std::max(0.f, p.dims.y * s[dir] - 2 * r);
      if (dir == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (dir == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, h);
      else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      break;
    }
    case ShapeParams::Kind::Mesh: {
      auto* mc = dynamic_cast<const MeshCollider*>(&c);
      out.mesh = mc ? mc->mesh() : nullptr;
      if (!out.mesh || out.mesh->indices.size() < 3) {
        Log::Warning(Str("MeshCollider on \"", c.game_object()->name, "\" has no triangles"));
        return out;
      }
      if (moving) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : out.mesh->vertices) hull->addPoint(ToBt(v * scale), false);
        hull->recalcLocalAabb();
        out.shape = std::move(hull);
        break;
      }
      btIndexedMesh m;
      m.m_numTriangles = static_cast<int>(out.mesh->indices.size() / 3);
      m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.mesh->indices.data());
      m.m_triangleIndexStride = 3 * sizeof(int);
      m.m_numVertices = static_cast<int>(out.mesh->vertices.size());
      m.m_vertexBase = reinterpret_cast<const unsigned char*>(out.mesh->vertices.data());
      m.m_vertexStride = sizeof(glm::vec3);
      m.m_indexType = PHY_INTEGER;
      m.m_vertexType = PHY_FLOAT;
      out.array = std::make_unique<btTriangleIndexVertexArray>();
      out.array->addIndexedMesh(m, PHY_INTEGER);
      auto tri = std::make_unique<btBvhTriangleMeshShape>(out.array.get(), true);
      tri->setLocalScaling(ToBt(scale));
      out.shape = std::move(tri);
      break;
    }
  }
  return out;
}

}  // namespace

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

void PhysicsWorld::BuildSingle(Record& r) {
  RemoveFromWorld(r);
  Collider& c = *r.single;
  Transform& t = *c.transform();
  ShapeParams p = c.Params();
  glm::vec3 scale = t.lossy_scale();
  btTransform pose;
  if (r.kind == RecordKind::Character) {
    auto& cc = static_cast<CharacterController&>(c);
    float radius = std::max(1e-3f, cc.radius);
    r.shapes.clear();
    r.shapes.push_back(std::make_unique<btCapsuleShape>(radius, std::max(0.f, cc.height - 2 * radius)));
    r.offset = btTransform(btQuaternion::getIdentity(), ToBt(cc.center));
    pose = btTransform(btQuaternion::getIdentity(), ToBt(t.position())) * r.offset;
  } else {
    BuiltShape built = BuildShape(c, p, scale, false);
    r.shapes.clear();
    r.meshes.clear();
    r.mesh_arrays.clear();
    if (!built.shape) {
      r.params = {p};
      r.child_scale = {scale};
      r.owner_version = t.world_version();
      r.needs_rebuild = false;
      return;  // nothing to collide with; stays out of the world
    }
    r.shapes.push_back(std::move(built.shape));
    if (built.mesh) r.meshes.push_back(built.mesh);
    if (built.array) r.mesh_arrays.push_back(std::move(built.array));
    r.offset = CenterOffset(p, scale);
    pose = PoseOf(t) * r.offset;
  }
  r.object->setCollisionShape(r.shapes.front().get());
  r.object->setWorldTransform(pose);
  r.object->setInterpolationWorldTransform(pose);
  r.params = {p};
  r.child_scale = {scale};
  r.owner_version = t.world_version();
  r.needs_rebuild = false;
  ++r.generation;
  AddToWorld(r);
}

void PhysicsWorld::RebuildBody(Record& r, const std::vector<Collider*>& colliders) {
  DetachUsers(&r);
  Rigidbody& rb = *r.rigidbody;
  btRigidBody* body = r.body();
  bool first = r.generation == 0;
  btVector3 lin = first ? ToBt(rb.velocity_) : body->getLinearVelocity();
  btVector3 ang = first ? ToBt(rb.angular_velocity_) : body->getAngularVelocity();
  RemoveFromWorld(r);

  Transform& owner_t = *r.owner->transform();
  btTransform pivot = PoseOf(owner_t);
  btTransform pivot_inv = pivot.inverse();

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::shared_ptr<const CollisionMesh>> meshes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
  std::vector<Collider*> kept;
  std::vector<btTransform> locals;
  std::vector<ShapeParams> params;
  std::vector<glm::vec3> scales;
  std::vector<btScalar> masses;
  float total_volume = 0;
  for (Collider* c : colliders) {
    ShapeParams p = c->Params();
    glm::vec3 scale = c->transform()->lossy_scale();
    BuiltShape built = BuildShape(*c, p, scale, true);
    if (!built.shape) continue;
    if (p.kind == ShapeParams::Kind::Mesh && !rb.isKinematic())
      Log::Warning(Str("MeshCollider on the moving body \"", r.owner->name, "\" collides as its convex hull"));
    btTransform local = pivot_inv * PoseOf(*c->transform()) * CenterOffset(p, scale);
    float v = std::max(1e-6f, Volume(p, scale, built.shape.get()));
    total_volume += v;
    masses.push_back(v);
    kept.push_back(c);
    locals.push_back(local);
    params.push_back(p);
    scales.push_back(scale);
    shapes.push_back(std::move(built.shape));
    if (built.mesh) meshes.push_back(built.mesh);
    if (built.array) arrays.push_back(std::move(built.array));
  }
  for (btScalar& m : masses) m = rb.mass_ * m / total_volume;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(1, 1, 1);
  if (!shapes.empty()) {
    auto probe = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) probe->addChildShape(locals[i], shapes[i].get());
    probe->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    if (r.keep_axes) {
      btMatrix3x3 R = principal.getBasis();
      btMatrix3x3 tensor = R * btMatrix3x3(inertia.x(), 0, 0, 0, inertia.y(), 0, 0, 0, inertia.z()) * R.transpose();
      inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
      principal.setBasis(btMatrix3x3::getIdentity());
    }
    btTransform principal_inv = principal.inverse();
    for (size_t i = 0; i < shapes.size(); ++i) compound->addChildShape(principal_inv * locals[i], shapes[i].get());
  } else {
    // A body without colliders still moves; it touches nothing (see AddToWorld).
    float k = 0.1f * rb.mass_;
    inertia = btVector3(k, k, k);
    shapes.push_back(std::make_unique<btSphereShape>(0.01f));
  }
  btCollisionShape* shape = compound.get();
  if (compound->getNumChildShapes() == 0) {
    shape = shapes.back().get();
  } else if (compound->getNumChildShapes() == 1) {
    // One shape sitting on the centre of mass needs no compound around it (a cheaper contact path).
    const btTransform& child = compound->getChildTransform(0);
    if (child.getOrigin().length2() < 1e-10f && std::abs(std::abs(child.getRotation().w()) - 1.f) < 1e-6f) {
      shape = shapes.front().get();
      compound.reset();
    }
  }
  body->setCollisionShape(shape);
  r.compound = std::move(compound);
  r.shapes = std::move(shapes);
  r.meshes = std::move(meshes);
  r.mesh_arrays = std::move(arrays);
  r.inertia = inertia;
  r.offset = principal;

  for (Collider* c : r.children)
    if (c && c->record_ == &r) {
      c->record_ = nullptr;
      c->child_index_ = -1;
    }
  r.children = kept;
  r.params = params;
  r.child_local = locals;
  r.child_scale = scales;
  r.child_version.resize(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    kept[i]->record_ = &r;
    kept[i]->child_index_ = static_cast<int>(i);
    r.child_version[i] = kept[i]->transform()->world_version();
  }

  ApplyMass(r);
  ApplyFreeze(r);
  btTransform com = pivot * principal;
  body->setCenterOfMassTransform(com);
  body->setInterpolationWorldTransform(com);
  r.owner_version = owner_t.world_version();
  r.prev_position = r.cur_position = owner_t.position();
  r.prev_rotation = r.cur_rotation = owner_t.rotation();
  ApplyKinematic(r);  // adds to the world with the groups of its kind
  if (!rb.isKinematic()) {
    body->setLinearVelocity(lin);
    body->setAngularVelocity(rb.freezeRotation() ? btVector3(0, 0, 0) : ang);
  }
  r.applied_drag = r.applied_angular_drag = r.applied_sleep = -1.f;
  r.needs_rebuild = false;
  ++r.generation;
}

void PhysicsWorld::ApplyMass(Record& r) {
  btRigidBody* b = r.body();
  if (r.rigidbody->isKinematic())
    b->setMassProps(0, btVector3(0, 0, 0));
  else
    b->setMassProps(std::max(1e-6f, r.rigidbody->mass_), r.inertia);
  b->updateInertiaTensor();
}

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
  RemoveFromWorld(r);
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  b->setInterpolationWorldTransform(b->getWorldTransform());
  if (r.rigidbody->isKinematic()) {
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b->forceActivationState(ACTIVE_TAG);
    b->setDeactivationTime(0);
  }
  ApplyMass(r);
  ApplyGravity(r);
  (void)was_in;
  AddToWorld(r);
  ApplyGravity(r);
}

// ---- structure -------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::OwningBody(const GameObject& object) {
  for (Transform* t = object.transform(); t; t = t->parent()) {
    for (const auto& comp : t->game_object()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->registered_) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::RebuildStructure() {
  dirty_ = false;
  std::unordered_map<Record*, std::vector<Collider*>> desired;
  std::vector<Collider*> colliders = colliders_;
  for (Collider* c : colliders) {
    RecordKind want = RecordKind::Static;
    Record* target = nullptr;
    if (dynamic_cast<CharacterController*>(c)) {
      want = RecordKind::Character;
    } else if (c->isTrigger) {
      want = RecordKind::Trigger;
    } else if (Rigidbody* rb = OwningBody(*c->game_object())) {
      want = RecordKind::Body;
      target = rb->record_;
    }
    Record* cur = c->record_;
    bool keep = want == RecordKind::Body ? cur == target
                                         : cur && cur->kind == want && cur->single == c && !cur->needs_rebuild;
    if (!keep && cur) {
      if (cur->kind == RecordKind::Body) {
        if (c->child_index_ >= 0 && size_t(c->child_index_) < cur->children.size())
          cur->children[c->child_index_] = nullptr;
        cur->needs_rebuild = true;
        c->record_ = nullptr;
        c->child_index_ = -1;
      } else if (cur->kind == want && cur->single == c) {
        BuildSingle(*cur);  // same kind, new shape
        keep = true;
      } else {
        c->record_ = nullptr;
        DestroyRecord(cur);
      }
    }
    if (want == RecordKind::Body)
      desired[target].push_back(c);
    else if (!keep)
      CreateSingle(*c, want);
  }
  for (Rigidbody* rb : bodies_) {
    Record* r = rb->record_;
    auto it = desired.find(r);
    static const std::vector<Collider*> kNone;
    const std::vector<Collider*>& want = it == desired.end() ? kNone : it->second;
    if (r->needs_rebuild || want != r->children) RebuildBody(*r, want);
  }
}

void PhysicsWorld::PushTransforms(bool full_check) {
  for (auto& rec : records_) {
    Record& r = *rec;
    if (r.needs_rebuild) continue;
    Transform& t = *r.owner->transform();
    unsigned long version = t.world_version();
    if (full_check && r.kind != RecordKind::Body && r.single) {
      if (r.single->Params() != r.params[0] || (r.kind == RecordKind::Trigger) != r.single->isTrigger) {
        r.needs_rebuild = true;
        dirty_ = true;
        continue;
      }
    }
    if (version != r.owner_version) {
      r.owner_version = version;
      if (r.kind == RecordKind::Body) {
        btRigidBody* b = r.body();
        btTransform w = PoseOf(t) * r.offset;
        b->setWorldTransform(w);
        if (!r.rigidbody->isKinematic()) {
          b->setInterpolationWorldTransform(w);
          b->activate(true);
          r.prev_position = r.cur_position = t.position();
          r.prev_rotation = r.cur_rotation = t.rotation();
        }
        if (r.in_world) world_->updateSingleAabb(b);
      } else if (r.kind == RecordKind::Character) {
        r.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(t.position())) * r.offset);
        if (r.in_world) world_->updateSingleAabb(r.object.get());
      } else {
        if (t.lossy_scale() != r.child_scale[0]) {
          r.needs_rebuild = true;
          dirty_ = true;
          continue;
        }
        r.object->setWorldTransform(PoseOf(t) * r.offset);
        if (r.in_world) world_->updateSingleAabb(r.object.get());
      }
    }
    if (r.kind != RecordKind::Body) continue;
    // A child collider moved inside its body, or changed shape: rebuild the compound.
    btTransform pivot_inv;
    bool have_pivot = false;
    for (size_t i = 0; i < r.children.size(); ++i) {
      Collider* c = r.children[i];
      if (!c) continue;
      Transform& ct = *c->transform();
      bool moved = ct.world_version() != r.child_version[i];
      if (full_check && (c->Params() != r.params[i] || c->isTrigger)) {
        r.needs_rebuild = dirty_ = true;
        break;
      }
      if (!moved) continue;
      r.child_version[i] = ct.world_version();
      if (&ct == &t) continue;
      if (!have_pivot) {
        pivot_inv = PoseOf(t).inverse();
        have_pivot = true;
      }
      btTransform local = pivot_inv * PoseOf(ct) * CenterOffset(r.params[i], r.child_scale[i]);
      btTransform& was = r.child_local[i];
      if ((local.getOrigin() - was.getOrigin()).length2() > 1e-8f ||
          std::abs(std::abs(local.getRotation().dot(was.getRotation())) - 1.f) > 1e-6f ||
          ct.lossy_scale() != r.child_scale[i]) {
        r.needs_rebuild = dirty_ = true;
        break;
      }
    }
  }
}

void PhysicsWorld::Sync() {
  for (int pass = 0; pass < 2; ++pass) {
    if (dirty_) RebuildStructure();
    PushTransforms(pass == 0);
    if (!dirty_) break;
  }
  if (dirty_) RebuildStructure();
  for (size_t i = 0; i < attachments_.size(); ++i) {
    Attachment* a = attachments_[i];
    if (!a->attached) a->attached = a->Attach();
  }
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::ApplyPending(float dt) {
  for (Rigidbody* rb : bodies_) {
    Record* r = rb->record_;
    if (!r || !r->in_world) continue;
    btRigidBody* b = r->body();
    if (rb->has_move_position_ || rb->has_move_rotation_) {
      Transform& t = *rb->transform();
      glm::vec3 p = rb->has_move_position_ ? rb->move_position_ : t.position();
      glm::quat q = rb->has_move_rotation_ ? rb->move_rotation_ : t.rotation();
      rb->has_move_position_ = rb->has_move_rotation_ = false;
      t.SetPositionAndRotation(p, q);
      r->owner_version = t.world_version();
      btTransform w = ToBt(p, q) * r->offset;
      b->setWorldTransform(w);
      if (!rb->isKinematic()) b->setInterpolationWorldTransform(w);
      world_->updateSingleAabb(b);
      for (size_t i = 0; i < r->children.size(); ++i)
        if (r->children[i]) r->child_version[i] = r->children[i]->transform()->world_version();
    }
    if (rb->isKinematic()) {
      rb->has_pending_ = false;
      rb->pending_force_ = rb->pending_torque_ = rb->pending_impulse_ = rb->pending_angular_impulse_ = glm::vec3(0.f);
      continue;
    }
    if (rb->has_pending_) {
      b->activate(true);
      b->applyCentralForce(ToBt(rb->pending_force_));
      b->applyTorque(ToBt(rb->pending_torque_));
      b->applyCentralImpulse(ToBt(rb->pending_impulse_));
      b->applyTorqueImpulse(ToBt(rb->pending_angular_impulse_));
      rb->has_pending_ = false;
      rb->pending_force_ = rb->pending_torque_ = rb->pending_impulse_ = rb->pending_angular_impulse_ = glm::vec3(0.f);
    }
    if (r->applied_drag != rb->drag || r->applied_angular_drag != rb->angularDrag) {
      b->setDamping(DampingFor(rb->drag, dt), DampingFor(rb->angularDrag, dt));
      r->applied_drag = rb->drag;
      r->applied_angular_drag = rb->angularDrag;
    }
    if (r->applied_sleep != rb->sleepThreshold) {
      float v = std::sqrt(2.f * std::max(0.f, rb->sleepThreshold));
      b->setSleepingThresholds(v, v);
      r->applied_sleep = rb->sleepThreshold;
    }
  }
}

void PhysicsWorld::FixedStep(float seconds) {
  if (seconds <= 0) return;
  last_step_ = seconds;
  Sync();
  for (size_t i = 0; i < attachments_.size(); ++i)
    if (attachments_[i]->attached) attachments_[i]->PreStep(seconds);
  ApplyPending(seconds);
  world_->stepSimulation(seconds, 0, seconds);
  AfterStep(seconds);
}

void PhysicsWorld::AfterStep(float dt) {
  // Contacts of this step: which bodies touched something, which colliders are inside triggers.
  for (auto& r : records_) r->touching = false;
  std::vector<PairKey> now;
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    Record* r0 = RecordOf(m->getBody0());
    Record* r1 = RecordOf(m->getBody1());
    if (!r0 || !r1) continue;
    bool t0 = r0->kind == RecordKind::Trigger, t1 = r1->kind == RecordKind::Trigger;
    if (!t0 && !t1) {
      r0->touching = r1->touching = true;
      continue;
    }
    if (t0 && t1) continue;
    Record* trig = t0 ? r0 : r1;
    Record* other = t0 ? r1 : r0;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > 0) continue;
      Collider* oc = ColliderAt(other->object.get(), t0 ? pt.m_index1 : pt.m_index0);
      if (!oc) continue;
      bool has_body = other->kind == RecordKind::Body || other->kind == RecordKind::Character ||
                      OwningBody(*trig->single->game_object()) != nullptr;
      if (has_body) now.push_back({trig->single->Id(), oc->Id()});
    }
  }

  // Gravity is integrated exactly in free flight: the solver's semi-implicit step overshoots the
  // parabola by g·dt²/2 per step, taken back here for bodies touching nothing and held by nothing.
  btVector3 correction = ToBt(gravity_) * (-0.5f * dt * dt);
  for (Rigidbody* rb : bodies_) {
    Record* r = rb->record_;
    if (!r || !r->in_world || rb->isKinematic()) continue;
    btRigidBody* b = r->body();
    if (!b->isActive()) continue;
    if (rb->useGravity() && !r->touching && r->links == 0) {
      btTransform w = b->getWorldTransform();
      w.setOrigin(w.getOrigin() + correction);
      b->setWorldTransform(w);
    }
    // Write the pose back to the object.
    btTransform pivot = b->getWorldTransform() * r->offset.inverse();
    Transform& t = *r->owner->transform();
    r->prev_position = r->cur_position;
    r->prev_rotation = r->cur_rotation;
    r->cur_position = ToGlm(pivot.getOrigin());
    r->cur_rotation = glm::normalize(ToGlm(pivot.getRotation()));
    t.SetPositionAndRotation(r->cur_position, r->cur_rotation);
    r->owner_version = t.world_version();
    for (size_t i = 0; i < r->children.size(); ++i)
      if (r->children[i]) r->child_version[i] = r->children[i]->transform()->world_version();
  }

  for (size_t i = 0; i < attachments_.size(); ++i)
    if (attachments_[i]->attached) attachments_[i]->PostStep(dt);

  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<PairKey> exits, enters;
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exits));
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters));
  pairs_ = std::move(now);
  for (const PairKey& k : exits) Deliver(k, false);
  for (const PairKey& k : enters)
    if (std::binary_search(pairs_.begin(), pairs_.end(), k)) Deliver(k, true);
}

void PhysicsWorld::AfterFixedSteps() {
  float step = Time::FixedDeltaTime();
  float alpha = step > 0 ? std::clamp(Time::FixedAccumulator() / step, 0.f, 1.f) : 1.f;
  for (Rigidbody* rb : bodies_) {
    if (rb->interpolation != RigidbodyInterpolation::Interpolate || rb->isKinematic()) continue;
    Record* r = rb->record_;
    if (!r || !r->in_world || r->needs_rebuild) continue;
    Transform& t = *r->owner->transform();
    if (t.world_version() != r->owner_version) continue;  // moved by game code: leave it
    t.SetPositionAndRotation(glm::mix(r->prev_position, r->cur_position, alpha),
                             glm::slerp(r->prev_rotation, r->cur_rotation, alpha));
    r->owner_version = t.world_version();
    for (size_t i = 0; i < r->children.size(); ++i)
      if (r->children[i]) r->child_version[i] = r->children[i]->transform()->world_version();
  }
}

// ---- triggers --------------------------------------------------------------------------------

namespace {
void SendTrigger(GameObject* target, Collider& other, bool enter) {
  if (!target) return;
  std::vector<ObjectId> ids;
  for (const auto& c : target->components()) ids.push_back(c->Id());
  for (ObjectId id : ids) {
    auto* c = static_cast<Component*>(Object::Find(id));
    if (!c || !c->awoken() || c->marked_for_destroy() || c->game_object() != target) continue;
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  }
}
}  // namespace

void PhysicsWorld::Deliver(const PairKey& pair, bool enter) {
  auto* trig = static_cast<Collider*>(Object::Find(pair.trigger));
  auto* other = static_cast<Collider*>(Object::Find(pair.other));
  if (!trig || !other || !trig->game_object() || !other->game_object()) return;
  GameObject* trig_obj = trig->game_object();
  GameObject* other_obj = other->game_object();
  Rigidbody* trig_body = OwningBody(*trig_obj);
  Rigidbody* other_body = OwningBody(*other_obj);
  SendTrigger(trig_obj, *other, enter);
  if (trig_body && trig_body->game_object() != trig_obj) SendTrigger(trig_body->game_object(), *other, enter);
  if (!Object::Find(pair.trigger) || !Object::Find(pair.other)) return;
  SendTrigger(other_obj, *trig, enter);
  if (other_body && other_body->game_object() != other_obj) SendTrigger(other_body->game_object(), *trig, enter);
}

void PhysicsWorld::EmitExitsFor(const Collider& c) {
  std::vector<PairKey> gone;
  std::erase_if(pairs_, [&](const PairKey& k) {
    bool hit = k.trigger == c.Id() || k.other == c.Id();
    if (hit) gone.push_back(k);
    return hit;
  });
  for (const PairKey& k : gone) Deliver(k, false);
}

// ---- queries support -------------------------------------------------------------------------

Record* PhysicsWorld::RecordOf(const btCollisionObject* object) {
  return object ? static_cast<Record*>(object->getUserPointer()) : nullptr;
}

Record* PhysicsWorld::RecordOf(const Rigidbody& rb) { return rb.record_; }

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int child_index) {
  Record* r = RecordOf(object);
  if (!r) return nullptr;
  if (r->kind != RecordKind::Body) return r->single;
  if (!r->compound) return r->children.size() == 1 ? r->children[0] : nullptr;
  if (child_index < 0 || size_t(child_index) >= r->children.size()) return nullptr;
  return r->children[child_index];
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
  Sync();
  Record* r = c.record_;
  if (!r || !r->in_world || r->shapes.empty()) return {};
  btVector3 mn, mx;
  if (r->kind == RecordKind::Body && r->compound) {
    if (c.child_index_ < 0 || c.child_index_ >= r->compound->getNumChildShapes()) return {};
    btTransform t = r->object->getWorldTransform() * r->compound->getChildTransform(c.child_index_);
    r->compound->getChildShape(c.child_index_)->getAabb(t, mn, mx);
  } else {
    r->object->getCollisionShape()->getAabb(r->object->getWorldTransform(), mn, mx);
  }
  Bounds b;
  b.center = ToGlm((mn + mx) * 0.5f);
  b.extents = ToGlm((mx - mn) * 0.5f);
  return b;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (Rigidbody* rb : bodies_)
    if (rb->record_ && rb->record_->in_world) {
      ApplyGravity(*rb->record_);
      if (rb->useGravity()) rb->record_->body()->activate(true);
    }
}

}  // namespace engine::internal
