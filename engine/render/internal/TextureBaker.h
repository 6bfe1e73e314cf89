#pragma once
// The procedural material textures with their mipmap chains, made on worker threads from the
// moment the renderer starts, so that the first frame only uploads them. Internal to the renderer.
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace engine::gl {

struct BakedTexture {
  /// Edge of level 0, texels.
  int size = 0;
  /// RGBA8 sRGB pixels of each level, rows bottom first (GL's order); level i is size >> i square.
  std::vector<std::vector<uint8_t>> levels;
};

class TextureBaker {
 public:
  /// Starts making every generator's texture (a texture still being made when the baker goes is
  /// waited for).
  void Start();
  /// The texture of a generator name, waiting for it if it is still being made (made here when it
  /// was not started or was taken before); size 0 for a name no generator has.
  BakedTexture Take(const std::string& name);
  /// Edge in texels of a generator's texture.
  static int SizeOf(const std::string& name);

 private:
  std::map<std::string, std::future<BakedTexture>> pending_;
};

/// The mipmap chain of a square sRGB RGBA8 picture of `size` (a power of two), rows top first,
/// averaged in linear light; levels come out rows bottom first.
std::vector<std::vector<uint8_t>> MipChain(const std::vector<uint8_t>& top_first, int size);

}  // namespace engine::gl
