#pragma once
// A Bullet world with Debian's default set-up, the reference the engine's physics is measured against.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench {

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // kept for the world's lifetime
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  RawWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~RawWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  /// Adds a body (static with mass 0) at `at`, with the shape's own inertia.
  btRigidBody& Add(btCollisionShape* shape, float mass, const btTransform& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = at;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return *bodies.back();
  }
  btRigidBody& Add(btCollisionShape* shape, float mass, const btVector3& at) {
    return Add(shape, mass, btTransform(btQuaternion::getIdentity(), at));
  }
  /// Keeps a shape for the world's lifetime.
  template <class S>
  S* Keep(S* shape) {
    shapes.emplace_back(shape);
    return shape;
  }
  void Step(float seconds) { world.stepSimulation(seconds, 0, seconds); }
};

}  // namespace bench
