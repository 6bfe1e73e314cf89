#pragma once
// A clean world for each test, stepped frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/EngineContext.h"
#include "engine/scene/World.h"

namespace testing_support {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::EngineContext::Current().Reset(); }
  void TearDown() override { engine::EngineContext::Current().Reset(); }
  engine::Scene& scene() { return engine::World::Active(); }
  engine::SceneObject* Make(const char* name, engine::SceneObject* parent = nullptr) {
    return scene().CreateObject(name, parent ? parent->transform() : nullptr);
  }
  /// The object at `path` in the active scene; a failure of the test when there is none.
  engine::SceneObject* At(const std::string& path) {
    engine::SceneObject* o = scene().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
  }
};

}  // namespace testing_support
