/*
 * Keeps one set of sky, ambient and fog values in the engine context and refills it from scene
 * settings. On SceneLoaded the loader first restores the defaults, so nothing carries over from
 * the scene before, and then applies the new scene's block if it has one. Get hands out the live
 * values by reference, so a write through it lasts until a later Reset or Apply replaces it.
 */
#include "engine/render/SceneLighting.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct SceneLightingState : ContextModule {
  SceneLightingValues values;
};

SceneLightingValues& Values() {
  return EngineContext::Current().Get<SceneLightingState>().values;
}

template <class V>
void Read(const nlohmann::json& block, const char* key, V& out) {
  auto it = block.find(key);
  if (it == block.end()) return;
  LoadContext ctx;
  // Converts into a copy, so a value that fails partway leaves the old setting whole and the other
  // keys still apply.
  V v = out;
  if (FieldTraits<V>::FromJson(v, *it, ctx))
    out = v;
  else
    Log::Warning(std::string("render setting ") + key + ": " + ctx.error);
}

/// Applies each scene's settings as it becomes active.
class SceneLightingLoader final : public EngineSystem, public ContextModule {
 public:
  void SceneLoaded(Scene& scene) override {
    SceneLighting::Reset();
    if (scene.settings.is_object() && scene.settings.contains("lighting"))
      SceneLighting::Apply(scene.settings["lighting"]);
  }
};

ENGINE_ALWAYS_MAKE_SYSTEM(SceneLightingLoader);

}  // namespace

SceneLightingValues& SceneLighting::Get() {
  return Values();
}
void SceneLighting::Reset() {
  Values() = SceneLightingValues{};
}

void SceneLighting::Apply(const nlohmann::json& block) {
  if (!block.is_object()) {
    Log::Warning("the scene's render settings must be an object");
    return;
  }
  // Serves only the warning below. A new setting needs its name here as well as a Read call, or it
  // is applied and still reported as unknown.
  static const char* const known[] = {
      "skyColor",         "horizonColor", "groundColor", "ambientSkyColor", "ambientGroundColor",
      "ambientIntensity", "fog",          "fogDensity",  "exposure",        "sunDisc"};
  for (auto it = block.begin(); it != block.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Log::Warning("unknown render setting \"" + it.key() + "\"");
  }
  SceneLightingValues& v = Values();
  Read(block, "skyColor", v.skyColor);
  Read(block, "horizonColor", v.horizonColor);
  Read(block, "groundColor", v.groundColor);
  Read(block, "ambientSkyColor", v.ambientSkyColor);
  Read(block, "ambientGroundColor", v.ambientGroundColor);
  Read(block, "ambientIntensity", v.ambientIntensity);
  Read(block, "fog", v.fog);
  Read(block, "fogDensity", v.fogDensity);
  Read(block, "exposure", v.exposure);
  Read(block, "sunDisc", v.sunDisc);
}

}  // namespace engine
