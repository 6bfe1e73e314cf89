#pragma once
// A map named "Sunvale" with its managers and a SaveAndLoad, run in a scratch folder of its own,
// which is the working folder and holds the data folder ("data/"): every test saves into a fresh
// save folder, and what lands in the working folder stays in sight.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/TemplateLibrary.h"
#include "engine/core/MathF.h"
#include "engine/host/Host.h"
#include "engine/host/Preferences.h"
#include "engine/scene/World.h"
#include "game/persistence/SaveAndLoad.h"
#include "tests/game/GadgetFixture.h"
#include "tests/game/SaveFolderPaths.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class PersistenceFixture : public GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    home_ = std::filesystem::current_path();
    dir_ = FreshTempDir("persistence");
    std::filesystem::current_path(dir_);
    engine::Host::SetDataFolder((dir_ / "data").string());
    OpenMap("Sunvale");
  }
  void TearDown() override {
    GadgetFixture::TearDown();
    std::filesystem::current_path(home_);
  }

  /// A fresh, empty map scene called `name` with the managers and a SaveAndLoad (its start-up load
  /// runs, reading "Level"), as when the map opens. Objects of the scene before are gone.
  void OpenMap(const std::string& name) {
    engine::World::ReplaceActive(std::make_unique<engine::Scene>(name, true));
    BuildManagers(game::PlatformManager::Control::Pc);
    save = managers->Add<game::SaveAndLoad>();
  }
  /// A new run's map: the whole engine context started afresh (nothing of the scene before is
  /// left, templates are read again), then the map `name` opens as above.
  void FreshMap(const std::string& name) {
    engine::EngineContext::Current().Reset();
    engine::ContentLoader::LoadBuildSettings();
    engine::Physics::SetGravity(glm::vec3(0.f));
    engine::Host::SetDataFolder((dir_ / "data").string());
    OpenMap(name);
  }
  /// The save folder, absolute.
  std::filesystem::path Folder() const { return SaveFolderIn(dir_ / "data"); }
  std::filesystem::path Scratch() const { return dir_; }

  /// A copy of a template at a place, named like it, as spawning makes one.
  static engine::SceneObject* Spawn(const char* name, glm::vec3 position, glm::vec3 euler = glm::vec3(0.f)) {
    engine::SceneObject* original = engine::TemplateLibrary::Load(name);
    EXPECT_NE(original, nullptr) << name;
    engine::SceneObject* copy = engine::World::Clone(*original, position, engine::Euler(euler));
    copy->name = name;
    return copy;
  }
  /// Welds `part` into the group of `root` as welding does: under the root, world pose kept, its
  /// own body (all but a hover ball's) removed.
  static void Weld(engine::SceneObject* part, engine::SceneObject* root) {
    part->transform()->SetParent(root->transform(), true);
    if (part->tag == "HoverBall") return;
    if (engine::Rigidbody* body = part->Get<engine::Rigidbody>()) {
      body->SetIsKinematic(true);
      engine::World::Destroy(body);
    }
  }

  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteSave(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / file, std::ios::binary) << text;
  }

  /// From now on, counts the flushes of the data folder (what the browser build does after each
  /// write: copy it to IndexedDB). A reset of the engine context ends the counting.
  static int& Flushes() {
    static int count = 0;
    return count;
  }
  static void CountFlushes() {
    Flushes() = 0;
    engine::Host::SetDataFolderFlusher([] { ++Flushes(); });
  }

  game::SaveAndLoad* save = nullptr;

 private:
  std::filesystem::path home_, dir_;
};

}  // namespace testing_support
