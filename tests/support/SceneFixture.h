#pragma once
// A clean world for each test, stepped frame by frame.
#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace testing_support {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override {
    engine::World::Shutdown();
    Clean();
  }
  static void Clean() {
    engine::Runtime::Reset();
    engine::Time::Reset();
    engine::Input::Reset();
  }
  engine::Scene& scene() { return engine::World::Active(); }
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return scene().CreateObject(name, parent ? parent->transform() : nullptr);
  }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
  }
};

}  // namespace testing_support
