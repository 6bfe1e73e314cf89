/*
 * Keeps the build list, one pending scene request and a control override in the current
 * EngineContext, and swaps the active scene. LoadScene only records a name; ApplyPendingLoad hands
 * it to LoadSceneNow, which reads the scene, applies the override and makes it active.
 */
#include "engine/app/SceneLoader.h"

#include <algorithm>
#include <optional>

#include "engine/app/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
struct SceneLoaderState : ContextModule {
  std::vector<std::string> build_list;
  std::optional<std::string> pending;
  std::string control_override;
};
SceneLoaderState& S() {
  return EngineContext::Current().Get<SceneLoaderState>();
}
}  // namespace

const std::vector<std::string>& SceneLoader::BuildList() {
  return S().build_list;
}
void SceneLoader::SetBuildList(std::vector<std::string> scenes) {
  S().build_list = std::move(scenes);
}

// The first match wins for a repeated name. The -1 for an absent one is an index LoadScene
// refuses.
int SceneLoader::BuildIndexOf(const std::string& name) {
  const std::vector<std::string>& build_list = S().build_list;
  auto it = std::find(build_list.begin(), build_list.end(), name);
  return it == build_list.end() ? -1 : static_cast<int>(it - build_list.begin());
}

bool SceneLoader::LoadScene(const std::string& name) {
  if (name.empty()) {
    Log::Error("cannot load a scene without a name");
    return false;
  }
  // A later request in the same frame replaces this one. The name is not looked up here: if it
  // cannot be read, LoadSceneNow logs that and the active scene stays.
  S().pending = name;
  return true;
}

bool SceneLoader::LoadScene(int build_index) {
  const std::vector<std::string>& build_list = S().build_list;
  if (build_index < 0 || build_index >= static_cast<int>(build_list.size())) {
    Log::Error("no scene at build index " + std::to_string(build_index));
    return false;
  }
  return LoadScene(build_list[build_index]);
}

bool SceneLoader::LoadSceneNow(const std::string& name) {
  LifecycleBatch batch;  // the new scene wakes after the old one is gone
  std::unique_ptr<Scene> scene = ContentLoader::LoadScene(name);
  if (!scene) {
    Log::Error("cannot load the scene \"" + name + "\"");
    return false;
  }
  // Written before the scene becomes active, so its objects wake with the forced value already in
  // the settings.
  if (!S().control_override.empty()) scene->settings["control"] = S().control_override;
  World::ReplaceActive(std::move(scene));
  Log::Info("scene \"" + name + "\" loaded");
  return true;
}

Scene& SceneLoader::Active() {
  return World::Active();
}

void SceneLoader::ApplyPendingLoad() {
  std::optional<std::string>& pending = S().pending;
  if (!pending) return;
  std::string name = *pending;
  // Cleared before loading, so a request made while the new scene wakes is kept for the next call.
  pending.reset();
  LoadSceneNow(name);
}

void SceneLoader::SetControlOverride(std::string scheme) {
  S().control_override = std::move(scheme);
}
const std::string& SceneLoader::ControlOverride() {
  return S().control_override;
}

}  // namespace engine
