#pragma once
// The procedural material textures with their mipmap chains and normal maps, made on worker
// threads from the moment the renderer starts, so that the first frame only uploads them. Each
// is kept in the data folder's cache once made and read back from there on later starts; a cache
// file that is missing, damaged or of another version is made again (and rewritten), never
// trusted. Internal to the renderer.
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace engine::gl {

struct BakedTexture {
  /// Edge of level 0, texels.
  int size = 0;
  /// RGBA8 sRGB colour of each level, rows bottom first (GL's order); level i is size >> i square.
  std::vector<std::vector<uint8_t>> levels;
  /// The relief's normals, RGBA8 linear (x right, y up the picture, z out of it, as n * 0.5 +
  /// 0.5), the same levels.
  std::vector<std::vector<uint8_t>> normal_levels;
};

class TextureBaker {
 public:
  /// Starts making every generator's texture, reading and writing the cache under `cache_folder`
  /// ("" for none). A texture still being made when the baker goes is waited for.
  void Start(const std::string& cache_folder);
  /// The texture of a generator name, waiting for it if it is still being made (made here when it
  /// was not started or was taken before); size 0 for a name no generator has.
  BakedTexture Take(const std::string& name);
  /// Edge in texels of a generator's texture.
  static int SizeOf(const std::string& name);
  /// Makes a generator's texture, through the cache in `cache_folder` ("" for none).
  static BakedTexture Bake(const std::string& name, const std::string& cache_folder);

 private:
  std::string cache_folder_;
  std::map<std::string, std::future<BakedTexture>> pending_;
};

/// The mipmap chain of a square RGBA8 picture of `size` (a power of two), rows top first, averaged
/// in linear light when `srgb`; levels come out rows bottom first.
std::vector<std::vector<uint8_t>> MipChain(const std::vector<uint8_t>& top_first, int size, bool srgb = true);

/// Normals (RGBA8, rows top first, as n * 0.5 + 0.5) of the relief in the alpha of a square,
/// tiling picture.
std::vector<uint8_t> ReliefNormals(const std::vector<uint8_t>& top_first, int size);

}  // namespace engine::gl
