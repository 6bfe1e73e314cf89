// The spawn menu's pictures are content drawn from the templates (`make pictures`): every entry of
// the first map's spawn menu names an existing template and has its picture, 256 x 256, the object
// opaque in the middle of a transparent background; no picture is left over from an entry that
// is gone; and every entry's template loads cleanly (the chair's colliders, one per part).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/host/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/ui/GUIManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace game;

namespace {

class SpawnPicturesTest : public testing_support::SceneFixture {};

TEST_F(SpawnPicturesTest, EverySpawnableEntryHasItsPictureAndEveryPictureItsEntry) {
  ASSERT_TRUE(ContentLoader::LoadBuildSettings());
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
  EXPECT_EQ(ContentLoader::ErrorCount(), 0) << "the map and every template its menu names load cleanly";
  auto* gui = World::FindFirst<GUIManager>();
  ASSERT_TRUE(gui);
  std::set<std::string> named;
  for (const Category& c : gui->category)
    for (const Child_Category& sub : c.child_category)
      for (const MyObject& entry : sub.objects_test) {
        SCOPED_TRACE(entry.obj);
        EXPECT_TRUE(TemplateLibrary::Exists(entry.obj));
        EXPECT_EQ(entry.texture, "pictures/spawn/" + entry.obj + ".png") << "pictures are named after their template";
        EXPECT_TRUE(named.insert(entry.texture).second) << "each object is in the menu once";
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(ReadPng(Pictures::PathOf(entry.texture), w, h, rgba));
        ASSERT_EQ(w, 256);
        ASSERT_EQ(h, 256);
        auto alpha = [&](int x, int y) { return rgba[(size_t(y) * w + x) * 4 + 3]; };
        for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}}) EXPECT_EQ(alpha(x, y), 0);
        int opaque = 0;
        for (int y = 96; y < 160; ++y)
          for (int x = 96; x < 160; ++x) opaque += alpha(x, y) == 255;
        EXPECT_GT(opaque, 0) << "the object shows in the middle";
      }
  EXPECT_GE(named.size(), 17u);

  const auto folder = std::filesystem::path(Host::ContentFolder()) / "pictures" / "spawn";
  for (const auto& file : std::filesystem::directory_iterator(folder))
    EXPECT_TRUE(named.count("pictures/spawn/" + file.path().filename().string())) << file.path() << " belongs to no entry";
}

TEST_F(SpawnPicturesTest, TheChairCollidesWithItsSeatBackAndFourLegs) {
  ASSERT_TRUE(ContentLoader::LoadBuildSettings());
  SceneObject* chair = TemplateLibrary::Load("Chair");
  ASSERT_TRUE(chair);
  EXPECT_EQ(ContentLoader::ErrorCount(), 0);
  EXPECT_EQ(chair->GetAllInChildren<BoxCollider>().size(), 6u);
  for (BoxCollider* box : chair->GetAllInChildren<BoxCollider>())
    EXPECT_EQ(Layers::LayerToName(box->scene_object()->layer), "Object") << "the tools' rays see every part";
}

}  // namespace
