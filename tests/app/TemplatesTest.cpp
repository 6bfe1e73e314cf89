// Every template of the resource library loads without a content error, and every one at its top
// (what the game spawns and saves) can be copied into a scene that then runs: a broken template
// shows here, not when a player first spawns it. The map's pieces in folders are placed by maps
// (ToolMenuScenarioTest).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

TEST(TemplatesTest, EveryTemplateLoadsAndRunsWithoutAContentError) {
  EngineContext::Current().Reset();
  AudioDevice::SetDisabled(true);
  ASSERT_TRUE(ContentLoader::LoadBuildSettings());
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
  const int errors_before = ContentLoader::ErrorCount();
  int count = 0;
  const std::filesystem::path library = Host::ContentFolder() + "/templates";
  int pieces = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(library)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().lexically_relative(library).replace_extension().generic_string();
    SceneObject* t = TemplateLibrary::Load(name);
    ASSERT_NE(t, nullptr) << name;
    if (name.find('/') != std::string::npos) {
      EXPECT_EQ(ContentLoader::ErrorCount(), errors_before) << "content errors in the template " << name;
      ++pieces;
      continue;
    }
    SceneObject* copy = World::Clone(
        *t, glm::vec3(float(count % 10) * 4.f, 3.f, 30.f + float(count / 10) * 4.f), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name, name);
    EXPECT_EQ(ContentLoader::ErrorCount(), errors_before) << "content errors in the template " << name;
    ++count;
  }
  EXPECT_GT(count, 10);
  EXPECT_GT(pieces, 0) << "the map pieces in folders are loaded too";
  for (int i = 0; i < 30; ++i) Runtime::Frame(1.f / 60);
  EXPECT_EQ(ContentLoader::ErrorCount(), errors_before);
  EngineContext::Current().Reset();
  AudioDevice::SetDisabled(false);
}

}  // namespace
