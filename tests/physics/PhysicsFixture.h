#pragma once
// A scene with a ground slab and helpers to make bodies; each frame is one 0.02 s physics step.
#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::testing {

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { EngineContext::Current().Reset(); }
  void TearDown() override { EngineContext::Current().Reset(); }

  /// A square static slab (`width` metres across) whose top is at y = top.
  SceneObject* Ground(float top = 0.f, float width = 40.f) {
    SceneObject* g = World::Active().CreateObject("Ground");
    g->transform()->SetPosition({0.f, top - 0.5f, 0.f});
    g->Add<BoxCollider>()->size = {width, 1.f, width};
    return g;
  }

  /// A box object; with mass > 0 it gets a Rigidbody of that mass.
  SceneObject* Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f), float mass = 1.f,
                   Transform* parent = nullptr) {
    SceneObject* o = World::Active().CreateObject(name, parent);
    o->transform()->SetPosition(position);
    o->Add<BoxCollider>()->size = size;
    if (mass > 0) o->Add<Rigidbody>()->SetMass(mass);
    return o;
  }

  /// Runs whole frames of one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Frame(0.02f);
  }
};

}  // namespace engine::testing
