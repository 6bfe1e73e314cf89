/*
 * Loads the PNGs that content names, once each, and keeps their textures in a module of the
 * current engine context. A name is checked against the cache, turned into a path inside the
 * content folder, read, and stored. The textures are released when that module is destroyed.
 */
#include "engine/render/Pictures.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

struct PictureState : ContextModule {
  /// Every name asked for, with its texture (0 for one that could not be read).
  std::map<std::string, TextureId> loaded;
  ~PictureState() override {
    for (auto& [name, id] : loaded)
      if (id) TextureStore::Release(id);
  }
};

// Judges the text of the path only: "a/../b.png" is refused although it would stay inside, while
// "a..b.png" passes because no whole part is "..".
bool InsideContent(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

// The match is case-sensitive, and the length test refuses a bare ".png".
bool Pictures::IsPictureName(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

std::string Pictures::PathOf(const std::string& name) {
  const std::filesystem::path relative(name);
  if (!InsideContent(relative)) return "";
  return (std::filesystem::path(Host::ContentFolder()) / relative).string();
}

TextureId Pictures::Load(const std::string& name) {
  auto& loaded = EngineContext::Current().Get<PictureState>().loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  // The entry is made before any attempt to read, so a failure stays cached as 0 and later calls
  // neither retry nor log again.
  TextureId& id = loaded[name];
  const std::string path = PathOf(name);
  if (path.empty()) {
    Log::Error("the picture \"" + name + "\" is not a path inside the content folder");
    return id;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (ReadPng(path, width, height, rgba))
    id = TextureStore::Create(width, height, rgba.data());
  return id;
}

}  // namespace engine
