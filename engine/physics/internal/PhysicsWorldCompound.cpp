// Welding: which record each collider belongs to, and rebuilding bodies' compounds and standalone
// colliders' shapes with every world pose kept and each body's mass as set.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/scene/GameObject.h"

namespace engine::internal {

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

  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(1, 1, 1);
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  if (shapes.empty()) {
    // A body without colliders still moves; it touches nothing (see AddToWorld).
    float k = 0.1f * rb.mass_;
    inertia = btVector3(k, k, k);
    shapes.push_back(std::make_unique<btSphereShape>(0.01f));
    shape = shapes.back().get();
  } else if (shapes.size() == 1 && !r.keep_axes) {
    // One shape needs no compound: its own frame is a principal frame. (The principal axes of a
    // cube's or a capsule's repeated moments could otherwise come out turned arbitrarily.)
    principal = locals[0];
    shapes[0]->calculateLocalInertia(masses[0], inertia);
    shape = shapes[0].get();
  } else {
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
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) compound->addChildShape(principal_inv * locals[i], shapes[i].get());
    shape = compound.get();
    // One shape sitting on the centre of mass needs no compound around it (a cheaper contact path).
    const btTransform& child = compound->getChildTransform(0);
    if (shapes.size() == 1 && child.getOrigin().length2() < 1e-10f &&
        std::abs(std::abs(child.getRotation().w()) - 1.f) < 1e-6f) {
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

}  // namespace engine::internal
