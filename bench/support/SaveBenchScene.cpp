/*
 * Prepares and fills the map that save and load measurements run on. StartSaveBench comes first,
 * because it moves the process into a scratch folder; SaveTheScene then opens an empty map, builds
 * the objects, runs a frame and saves, and EndSaveBench removes the folder. Positions and settings
 * are computed from loop indices, with no random numbers.
 */
#include "bench/support/SaveBenchScene.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/host/Host.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/player/Ragdoll.h"

namespace bench {
namespace {

using namespace engine;

SceneObject* Spawn(const char* name, glm::vec3 position, glm::vec3 euler = glm::vec3(0.f)) {
  SceneObject* copy = World::Clone(*TemplateLibrary::Load(name), position, Euler(euler));
  copy->name = name;
  return copy;
}

// The tag decides here, not the name: a hover ball returns early and keeps its body, while other
// parts lose theirs.
void Weld(SceneObject* part, SceneObject* root) {
  part->transform()->SetParent(root->transform(), true);
  if (part->tag == "HoverBall") return;
  if (Rigidbody* body = part->Get<Rigidbody>()) {
    body->SetIsKinematic(true);
    body->SetEnabled(false);  // as the loader does: the part's body never enters the physics world
    World::Destroy(body);
  }
}

// The i-th place of a grid with `spacing` metres between places, `row` places a row, from `origin`.
glm::vec3 Place(int i, int row, float spacing, glm::vec3 origin) {
  // The integer division picks the row: with 25 a row and 6 m spacing, i = 27 is column 2 of row
  // 1, so 12 m along x and 6 m along z.
  return origin + glm::vec3((i % row) * spacing, 0.f, (i / row) * spacing);
}

}  // namespace

std::filesystem::path StartSaveBench(const char* name) {
  AudioDevice::SetDisabled(true);
  Log::SetQuiet(true);
  ContentLoader::LoadBuildSettings();
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
  // mkdtemp replaces the six X's inside the string itself, so from here on `pattern` is the real
  // folder's path.
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "no scratch folder %s\n", pattern.c_str());
    std::exit(1);
  }
  // The scratch folder is the data folder too, so the saves land in its "Assets/SavePc/".
  std::filesystem::current_path(pattern);
  setenv("XDG_DATA_HOME", pattern.c_str(), 1);
  Host::SetDataFolder(pattern);
  return pattern;
}

void EndSaveBench(const std::filesystem::path& scratch) {
  // The working directory is the scratch folder, so step out of it before removing it. The error
  // code keeps a failed removal from throwing.
  std::filesystem::current_path(scratch.parent_path());
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

game::SaveAndLoad* OpenEmptyMap() {
  World::ReplaceActive(std::make_unique<Scene>("Sunvale", true));
  return World::Active().CreateObject("Managers")->Add<game::SaveAndLoad>();
}

game::SaveAndLoad* SaveTheScene(float step) {
  game::SaveAndLoad* save = OpenEmptyMap();
  BuildSaveScene();
  Runtime::Frame(step);
  if (save->Save("bench").ok()) return save;
  std::fprintf(stderr, "the scene could not be saved: %s\n", save->last_notice().c_str());
  return nullptr;
}

void BuildSaveScene() {
  for (int i = 0; i < 600; ++i) {
    const glm::vec3 p = Place(i, 25, 6.f, {-75, 3, 10});
    SceneObject* root = Spawn("Box", p, {0, float(i % 8) * 45.f, 0});
    root->Get<Rigidbody>()->SetVelocity({0.1f * float(i % 7), 0, -0.05f * float(i % 5)});
    Weld(Spawn("Plank", p + glm::vec3(0, 0.575f, 0)), root);
    Weld(Spawn("Crate", p + glm::vec3(0, -1.2f, 0)), root);
    SceneObject* thruster = Spawn("Thruster", p + glm::vec3(0.5f, 0, 0), {0, 270, 0});
    auto* t = thruster->Get<game::Thruster>();
    // A group's four buttons are consecutive digits that wrap at ten: i = 8 gives 8 and 9 here,
    // then 0 and 1 on the hover ball.
    t->push_button = i % 10, t->pull_button = (i + 1) % 10, t->force = 400.f + float(i);
    Weld(thruster, root);
    SceneObject* ball = Spawn("HoverBall", p + glm::vec3(0, 0, 0.75f));
    auto* h = ball->Get<game::HoverBall>();
    h->up_button = (i + 2) % 10, h->down_button = (i + 3) % 10, h->height = p.y;
    Weld(ball, root);
  }
  for (int i = 0; i < 40; ++i) {
    SceneObject* ragdoll = Spawn("Ragdoll", Place(i, 10, 5.f, {-25, 0, -60}));
    // The frozen limb moves on with each ragdoll and starts over at the twelfth, so body_parts
    // must hold at least 11 entries.
    ragdoll->Get<game::Ragdoll>()->body_parts[size_t(i % 11)]->SetIsKinematic(true);
  }
  for (int i = 0; i < 320; ++i) {
    auto* d = Spawn("Dynamite", Place(i, 20, 2.f, {-20, 0.25f, -100}))->Get<game::Dynamite>();
    d->butNum = i % 10, d->time = 1.f + 0.25f * float(i % 9);
  }
  const char* props[] = {"Box", "Barrel", "Ball", "BeachBall", "Crate"};
  for (int i = 0; i < 1200; ++i) {
    SceneObject* prop = Spawn(props[i % 5], Place(i, 40, 3.f, {-60, 1, -220}), {0, float(i % 12) * 30.f, 0});
    // Remainder 4 is the "Crate" entry of `props`, so all 240 loose crates are frozen and nothing
    // else in this loop is.
    if (i % 5 == 4) prop->Get<Rigidbody>()->SetIsKinematic(true);
  }
}

}  // namespace bench
