// Every map of the map choice (the build list's scenes after "Menu") as a player meets it: a card
// of the main menu with the map's picture opens it empty and clean, with its pieces placed, the
// player standing at the start and props of its own; a save made there is written under the map's
// name and the saves list opens it again in that map with each prop once. And Dockside's water
// hands what falls in back to the quay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <variant>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/host/Host.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Binding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/scene/MapBorder.h"
#include "tests/game/MenuFixture.h"

using namespace engine;

namespace {

/// The maps of the map choice.
std::vector<std::string> Maps() {
  EXPECT_TRUE(ContentLoader::LoadBuildSettings());
  const std::vector<std::string>& all = SceneLoader::BuildList();
  const auto menu = std::find(all.begin(), all.end(), "Menu");
  return menu == all.end() ? std::vector<std::string>{} : std::vector<std::string>(menu + 1, all.end());
}

const std::string kCards = "Canvas/Screens/Maps/Panel/";

/// The name of a save file's document element, read from its first line ("<Sunvale>").
std::string SaveRoot(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  return first.size() > 2 ? first.substr(1, first.find_first_of(" />") - 1) : first;
}

/// What a save would hold: each free-standing prop's name, counted.
std::map<std::string, int> Props() {
  std::map<std::string, int> out;
  for (Transform* t : game::SaveAndLoad::CollectObjects()) ++out[t->scene_object()->name];
  return out;
}

class MapChoiceTest : public testing_support::MenuFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void Press(const std::string& path) {
    SceneObject* o = At(path);
    ASSERT_TRUE(o) << path;
    Button* b = o->Get<Button>();
    ASSERT_TRUE(b && b->IsActiveAndEnabled()) << path << " is not shown";
    b->Press();
    Frames(2);
  }
};

TEST_P(MapChoiceTest, ItsCardOpensItEmptyAndTheSavesListBringsItsSaveBack) {
  const std::string map = GetParam();
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Menu"));
  Frames(1);
  Press("Canvas/Screens/Main/Home/Play");

  // The card shows the map's own picture, 16:9.
  SceneObject* picture = At(kCards + map + "/Picture");
  ASSERT_TRUE(picture) << "a card for " << map;
  const std::string file = picture->Get<RawImage>()->textureName;
  EXPECT_EQ(file, "pictures/" + map + ".png");
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  ASSERT_TRUE(ReadPng(Host::ContentFolder() + "/" + file, width, height, pixels));
  EXPECT_EQ(width * 9, height * 16);

  ContentLoader::ResetErrorCount();
  Press(kCards + map + "/Play");
  ASSERT_EQ(ActiveName(), map);
  EXPECT_EQ(ContentLoader::ErrorCount(), 0);
  for (const char* piece : {"Managers", "Player", "CarCamera", "HUD"}) EXPECT_TRUE(At(piece)) << piece;
  ASSERT_TRUE(World::FindFirst<game::MapBorder>());
  Transform* player = At("Player")->transform();
  const glm::vec3 start = player->position();
  Frames(90);  // the map's props settle
  EXPECT_LT(glm::distance(player->position(), start), 0.1f) << "the player stands on the ground at the start";
  const std::map<std::string, int> own = Props();
  int count = 0;
  for (const auto& [name, n] : own) count += n;
  EXPECT_GE(count, 20) << map << " has props of its own to play with";

  // Saved there, the file names the map; the saves list opens it in the map, each prop once.
  auto* saves = World::FindFirst<game::SaveAndLoad>();
  ASSERT_TRUE(saves && saves->Save("Trip").ok());
  EXPECT_EQ(SaveRoot(SaveFolder() / "Trip.xml"), map);
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Menu"));
  Frames(1);
  Press("Canvas/Screens/Main/Home/Saves");
  SceneObject* entry = At("Canvas/Screens/Saves/Panel/List/Viewport/Content/Entry");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Get<game::LoadButton>()->map, map);
  Press("Canvas/Screens/Saves/Panel/List/Viewport/Content/Entry");
  Frames(1);
  ASSERT_EQ(ActiveName(), map);
  EXPECT_EQ(Props(), own) << "the map's own props were replaced by the save's, not doubled";
}

INSTANTIATE_TEST_SUITE_P(Maps, MapChoiceTest, ::testing::ValuesIn(Maps()),
                         [](const auto& info) { return info.param; });

class MapCardsTest : public testing_support::MenuFixture {};

// The map choice and the build list agree: a card for every map, and every card's Play opens one.
TEST_F(MapCardsTest, EveryMapHasACardAndEveryCardOpensAMap) {
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Menu"));
  std::set<std::string> opened;
  for (Transform* card : At(kCards)->transform()->children()) {
    Transform* play = card->Find("Play");
    if (!play) continue;
    for (const BoundCall& call : play->scene_object()->Get<Button>()->onClick.calls) {
      EXPECT_EQ(call.method, "LoadLevelEmptry");
      if (const auto* name = std::get_if<std::string>(&call.arg)) {
        opened.insert(*name);
        EXPECT_EQ(card->scene_object()->name, *name) << "a card is named after its map";
      }
    }
  }
  const std::vector<std::string> maps = Maps();
  EXPECT_GE(maps.size(), 2u);
  EXPECT_EQ(opened, std::set<std::string>(maps.begin(), maps.end()));
}

// Dockside's water is the map's edge: a prop or the player falling in is put back on the quay just
// ahead of the start instead of sinking out of sight for seconds.
TEST_F(MapCardsTest, WhatFallsInDocksidesWaterComesBackToTheQuay) {
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Dockside"));
  Frames(1);
  auto* border = World::FindFirst<game::MapBorder>();
  ASSERT_TRUE(border);
  SceneObject* box = World::Clone(*TemplateLibrary::Load("Box"), {0, 4, 80}, glm::quat(1, 0, 0, 0));
  Transform* player = At("Player")->transform();
  player->SetPosition({-60, 3, 60});  // off the quay's north-west corner
  Frames(120);
  for (Transform* t : {box->transform(), player}) {
    const glm::vec3 p = t->position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(border->respawnObjectPosition.x, border->respawnObjectPosition.z)),
              1.5f)
        << t->scene_object()->name << " at " << p.x << ", " << p.y << ", " << p.z;
    EXPECT_GT(p.y, 0.f) << "on the quay, not under the water";
  }
}

}  // namespace
