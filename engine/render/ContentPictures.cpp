/*
 * Turns picture names from content into textures. Find checks the cache of the current engine
 * context first, then resolves the name to a path and decodes the file. Textures stay until the
 * context module shuts down and releases them.
 */
#include "engine/render/ContentPictures.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

/// The run's pictures by name (0 for a name that failed, so it is reported once).
struct PictureCache : ContextModule {
  std::map<std::string, TextureId> textures;
  void Shutdown() override {
    for (auto& [name, id] : textures)
      if (id) TextureStore::Release(id);
    textures.clear();
  }
};

}  // namespace

bool ContentPictures::IsPictureName(const std::string& name) {
  // The match is case-sensitive, and a bare ".png" without a stem is refused.
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

std::string ContentPictures::PathOf(const std::string& name) {
  const std::filesystem::path relative(name);
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return "";
  // Refuses every ".." part, even in "a/../b.png", which would stay inside the folder.
  for (const auto& part : relative)
    if (part == "..") return "";
  return (std::filesystem::path(Application::contentPath()) / relative).string();
}

TextureId ContentPictures::Find(const std::string& name) {
  auto& cache = EngineContext::Current().Get<PictureCache>().textures;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The entry exists as 0 before any check, so a failure on any path below is remembered and not
  // tried again.
  TextureId& id = cache[name];
  const std::string path = PathOf(name);
  if (path.empty()) {
    Log::Error("picture \"" + name + "\": only files inside the content folder can be shown");
    return id;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (ReadPng(path, width, height, rgba)) id = TextureStore::Create(width, height, rgba.data());
  return id;
}

}  // namespace engine
