/*
 * Loads templates by name and keeps them in a cache owned by the current EngineContext, so
 * resetting the context drops them too. Failed loads are not stored, so the next request tries
 * again.
 */
#include "engine/app/TemplateLibrary.h"

#include <filesystem>
#include <map>

#include "engine/app/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
struct TemplateCache : ContextModule {
  std::map<std::string, Ref<SceneObject>, std::less<>> loaded;
};
std::map<std::string, Ref<SceneObject>, std::less<>>& Cache() {
  return EngineContext::Current().Get<TemplateCache>().loaded;
}
}  // namespace

SceneObject* TemplateLibrary::Load(const std::string& name) {
  auto& cache = Cache();
  // An entry whose reference has become empty is treated as not loaded and is read again.
  if (auto it = cache.find(name); it != cache.end() && it->second) return it->second.Get();
  if (!Exists(name)) {
    Log::Warning("no template \"" + name + "\" in the resource library");
    return nullptr;
  }
  SceneObject* loaded = ContentLoader::LoadTemplate(name);
  if (!loaded) {
    Log::Error("the template \"" + name + "\" could not be read");
    return nullptr;
  }
  cache[name] = loaded;
  return loaded;
}

bool TemplateLibrary::Exists(const std::string& name) {
  if (!ContentLoader::IsTemplateName(name)) return false;
  // With an error code, a path that cannot be examined counts as no template instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(ContentLoader::TemplatePath(name), ec);
}

void TemplateLibrary::Clear() {
  Cache().clear();
}

}  // namespace engine
