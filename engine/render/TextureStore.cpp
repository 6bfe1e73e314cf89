/*
 * Holds texture pixels on the CPU under ids that count up from 1, which leaves 0 free to mean
 * failure or plain white. Creating and updating only change this store; a renderer compares
 * versions to see what to upload and collects released ids to drop its own copies. Render targets
 * share the same ids but carry a pointer in place of pixels.
 */
#include "engine/render/TextureStore.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Store {
  std::map<TextureId, TextureData> textures;
  std::vector<TextureId> released;
  TextureId next = 1;
  uint64_t version = 1;
};
Store& St() {
  static Store s;
  return s;
}
constexpr int kMaxSize = 8192;
}  // namespace

TextureId TextureStore::Create(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
    Log::Error(Str("cannot create a texture of ", width, " x ", height, " pixels"));
    return 0;
  }
  Store& s = St();
  TextureData d;
  d.width = width;
  d.height = height;
  d.filter = filter;
  // One counter serves the whole store, so no two textures or updates get the same version.
  d.version = s.version++;
  // Widening to size_t first keeps the byte count out of int arithmetic. Without pixels the
  // texture starts opaque white.
  if (rgba) d.pixels.assign(rgba, rgba + size_t(width) * height * 4);
  else d.pixels.assign(size_t(width) * height * 4, 255);
  TextureId id = s.next++;
  s.textures.emplace(id, std::move(d));
  return id;
}

TextureId TextureStore::CreateFromAlpha(int width, int height, const uint8_t* alpha) {
  if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize || !alpha) {
    Log::Error(Str("cannot create an alpha texture of ", width, " x ", height, " pixels"));
    return 0;
  }
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 255);
  // Only every fourth byte changes: the coverage of pixel 2 goes to byte 11, and the colour stays
  // white.
  for (size_t i = 0; i < size_t(width) * height; ++i) rgba[i * 4 + 3] = alpha[i];
  return Create(width, height, rgba.data());
}

bool TextureStore::Update(TextureId id, const uint8_t* rgba) {
  auto it = St().textures.find(id);
  if (it == St().textures.end() || it->second.target || !rgba) {
    Log::Error(Str("cannot update texture ", id, ": no such picture texture"));
    return false;
  }
  TextureData& d = it->second;
  d.pixels.assign(rgba, rgba + size_t(d.width) * d.height * 4);
  d.version = St().version++;
  return true;
}

void TextureStore::Release(TextureId id) {
  // An unknown or already released id erases nothing, so it is not queued a second time.
  if (St().textures.erase(id)) St().released.push_back(id);
}

glm::ivec2 TextureStore::Size(TextureId id) {
  const TextureData* d = Find(id);
  return d ? glm::ivec2(d->width, d->height) : glm::ivec2(0);
}

// The pointer holds until that id is released, since map entries do not move when others come or
// go.
const TextureData* TextureStore::Find(TextureId id) {
  auto it = St().textures.find(id);
  return it == St().textures.end() ? nullptr : &it->second;
}

TextureId TextureStore::RegisterTarget(const OffscreenTarget* target, int width, int height) {
  Store& s = St();
  TextureData d;
  d.width = width;
  d.height = height;
  d.target = target;
  d.version = s.version++;
  TextureId id = s.next++;
  s.textures.emplace(id, std::move(d));
  return id;
}

std::vector<TextureId> TextureStore::TakeReleased() {
  std::vector<TextureId> out;
  out.swap(St().released);
  return out;
}

}  // namespace engine
