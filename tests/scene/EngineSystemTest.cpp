// Frame systems: one joins the frame when its module is made and leaves when it is freed; the
// world tells every system of a scene change (before the old scene's objects go, once the new one
// is active) and of a change of the hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace engine;

class ListeningSystem final : public EngineSystem, public ContextModule {
 public:
  void SceneUnloading(Scene& scene) override {
    heard.push_back("unloading " + scene.name() + " with " + std::to_string(scene.roots().size()) + " roots");
  }
  void SceneLoaded(Scene& scene) override { heard.push_back("loaded " + scene.name()); }
  void HierarchyChanged(SceneObject& object) override { heard.push_back("moved " + object.name); }
  std::vector<std::string> heard;
};

bool InFrame(const EngineSystem* system) {
  const std::vector<EngineSystem*>& systems = World::Systems();
  return std::find(systems.begin(), systems.end(), system) != systems.end();
}

class EngineSystemTest : public testing_support::SceneFixture {};

TEST_F(EngineSystemTest, ASystemJoinsWhenMadeHearsTheWorldAndLeavesWhenFreed) {
  ListeningSystem& system = EngineContext::Current().Get<ListeningSystem>();
  EXPECT_TRUE(InFrame(&system));

  SceneObject* parent = Make("Parent");
  SceneObject* child = Make("Child");
  child->transform()->SetParent(parent->transform(), true);
  World::ReplaceActive(std::make_unique<Scene>("Next", true));
  EXPECT_EQ(system.heard, (std::vector<std::string>{"moved Child", "unloading  with 1 roots", "loaded Next"}));

  EngineContext::Current().Reset();
  EXPECT_EQ(EngineContext::Current().Find<ListeningSystem>(), nullptr);
  for (EngineSystem* s : World::Systems()) EXPECT_EQ(dynamic_cast<ListeningSystem*>(s), nullptr);
}

}  // namespace
