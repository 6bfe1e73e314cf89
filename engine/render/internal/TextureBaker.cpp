/*
 * Bakes a named procedural texture into two mipmap chains, one of colour and one of normals, with
 * an optional disk cache. Start queues one Bake for each generator name, and Take hands over a
 * result or bakes it on the calling thread. Bake tries ReadCache first; otherwise it generates the
 * pixels, derives normals from their alpha, builds both chains and passes them to WriteCache.
 * ReadCache and WriteCache must agree on the byte layout. Bakes share only the read-only sRGB
 * tables, while the map of pending results belongs to the thread that calls Start and Take.
 */
#include "engine/render/internal/TextureBaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"

namespace engine::gl {
namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f; }

/// sRGB byte to linear, and linear (in 1/4096 steps) back to the sRGB byte.
struct SrgbTables {
  std::array<float, 256> to_linear;
  // One entry more than 4096, so that full white (1.0 * 4096) still has an index.
  std::array<uint8_t, 4097> to_srgb;
  SrgbTables() {
    for (int i = 0; i < 256; ++i) to_linear[size_t(i)] = ToLinear(float(i) / 255.f);
    for (int i = 0; i <= 4096; ++i) to_srgb[size_t(i)] = uint8_t(std::lround(ToSrgb(float(i) / 4096.f) * 255.f));
  }
};

// The cache file: a header (the layout's version, the size, the generator's fingerprint), then
// every level of the colour and of the normals, then a checksum of all that came before. Bump the
// version when the layout changes; a changed generator changes its fingerprint by itself.
constexpr char kMagic[8] = {'S', 'B', 'T', 'E', 'X', '0', '0', '1'};
constexpr size_t kHeader = sizeof(kMagic) + 4 + 8;

// Each byte is mixed in before the multiply, so the result depends on the order of the bytes as
// well as their values.
uint64_t Checksum(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The edge stops at 1: for size 256, level 8 is one texel, 4 bytes.
size_t LevelBytes(int size, size_t level) {
  const size_t edge = size_t(std::max(1, size >> level));
  return edge * edge * 4;
}

std::string CachePath(const std::string& folder, const std::string& name, int size) {
  return folder + "/" + name + "-" + std::to_string(size) + ".tex";
}

/// A digest of what the generator makes at a tiny size: it changes when the generator's code does.
uint64_t Fingerprint(const std::string& name) {
  const std::vector<uint8_t> sample = ProceduralTextures::GenerateWithRelief(name, 16);
  return Checksum(sample.data(), sample.size());
}

bool ReadCache(const std::string& path, const std::string& name, int size, BakedTexture& out) {
  std::error_code ec;
  // A file that does not exist is the normal first start, so it returns without the warning below.
  if (!std::filesystem::exists(path, ec)) return false;
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t levels = size_t(std::log2(size)) + 1;
  // The exact file length follows from the size alone. For 256 there are 9 levels of 349524 bytes
  // per chain, so 20 + 2 * 349524 + 8 = 699076.
  size_t want = kHeader + 8;
  for (size_t l = 0; l < levels; ++l) want += 2 * LevelBytes(size, l);
  uint32_t stored_size = 0;
  uint64_t stored_print = 0, stored_sum = 0;
  // The fields are read only once the length matches, which keeps these offsets inside the buffer.
  if (bytes.size() == want) {
    std::memcpy(&stored_size, bytes.data() + sizeof(kMagic), 4);
    std::memcpy(&stored_print, bytes.data() + sizeof(kMagic) + 4, 8);
    std::memcpy(&stored_sum, bytes.data() + want - 8, 8);
  }
  // The order matters: the length test guards the memcmp against a short file, and the
  // fingerprint, which has to run the generator, is computed only after the cheap tests pass.
  if (bytes.size() != want || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 || stored_size != uint32_t(size) ||
      stored_print != Fingerprint(name) || stored_sum != Checksum(bytes.data(), want - 8)) {
    Log::Warning("the texture cache file " + path + " is damaged or out of date; making the texture again");
    return false;
  }
  // Nothing is stored in the result until every check has passed.
  out.size = size;
  size_t at = kHeader;
  // Colour levels first, then normals, largest level first, as WriteCache lays them out.
  for (auto* chain : {&out.levels, &out.normal_levels})
    for (size_t l = 0; l < levels; ++l) {
      const size_t n = LevelBytes(size, l);
      chain->emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + n));
      at += n;
    }
  return true;
}

void WriteCache(const std::string& folder, const std::string& path, const std::string& name, const BakedTexture& t) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<uint8_t> bytes(kMagic, kMagic + sizeof(kMagic));
  const uint32_t size = uint32_t(t.size);
  bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&size), reinterpret_cast<const uint8_t*>(&size) + 4);
  const uint64_t print = Fingerprint(name);
  bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&print), reinterpret_cast<const uint8_t*>(&print) + 8);
  for (auto* chain : {&t.levels, &t.normal_levels})
    for (const auto& level : *chain) bytes.insert(bytes.end(), level.begin(), level.end());
  // Taken before the sum itself is appended, so it covers the header and both chains; ReadCache
  // leaves out the last 8 bytes to match.
  const uint64_t sum = Checksum(bytes.data(), bytes.size());
  bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&sum), reinterpret_cast<const uint8_t*>(&sum) + 8);
  // A file of this thread's own, renamed over the old one: a reader never sees half a file.
  const std::string temp = path + ".tmp" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
      Log::Warning("cannot write the texture cache file " + temp);
      // Closed first, because Windows does not delete a file that is still open.
      f.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // The block above has ended, so the stream is flushed and closed before the rename.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Warning("cannot write the texture cache file " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace

std::vector<std::vector<uint8_t>> MipChain(const std::vector<uint8_t>& top_first, int size, bool srgb) {
  // Built once, on the first call; C++ makes other threads wait until a function's static is
  // ready.
  static const SrgbTables tables;
  std::vector<std::vector<uint8_t>> levels;
  const size_t row = size_t(size) * 4;
  std::vector<uint8_t>& base = levels.emplace_back(top_first.size());
  for (int y = 0; y < size; ++y)
    std::copy_n(top_first.data() + size_t(size - 1 - y) * row, row, base.data() + size_t(y) * row);
  for (int edge = size / 2; edge >= 1; edge /= 2) {
    // A reference into the vector: it must not be used after the push_back below, which may move
    // the elements.
    const std::vector<uint8_t>& src = levels.back();
    const size_t src_row = size_t(edge) * 2 * 4;
    std::vector<uint8_t> dst(size_t(edge) * edge * 4);
    for (int y = 0; y < edge; ++y)
      for (int x = 0; x < edge; ++x)
        for (int c = 0; c < 4; ++c) {
          const size_t i = size_t(y) * 2 * src_row + size_t(x) * 2 * 4 + size_t(c);
          const uint8_t q[4] = {src[i], src[i + 4], src[i + src_row], src[i + src_row + 4]};
          uint8_t& out = dst[(size_t(y) * edge + size_t(x)) * 4 + size_t(c)];
          // Alpha is not a colour, so it is averaged as plain numbers even in an sRGB picture. The
          // + 2 rounds to nearest: 0, 0, 0, 2 gives 1.
          if (c == 3 || !srgb) {
            out = uint8_t((q[0] + q[1] + q[2] + q[3] + 2) / 4);
          } else {
            // Two black and two white texels average to 0.5 in linear light, index 2048, which is
            // byte 188; averaging the bytes would give 128 and darken the smaller levels.
            float l = 0.25f * (tables.to_linear[q[0]] + tables.to_linear[q[1]] + tables.to_linear[q[2]] +
                               tables.to_linear[q[3]]);
            out = tables.to_srgb[size_t(std::lround(l * 4096.f))];
          }
        }
    levels.push_back(std::move(dst));
  }
  return levels;
}

std::vector<uint8_t> ReliefNormals(const std::vector<uint8_t>& top_first, int size) {
  std::vector<uint8_t> out(top_first.size());
  auto height = [&](int x, int y) {
    // Wraps to the opposite edge, so the normals tile: x = -1 becomes size - 1. Adding the size
    // first keeps the remainder from going negative.
    x = (x + size) % size;
    y = (y + size) % size;
    return float(top_first[(size_t(y) * size + size_t(x)) * 4 + 3]) / 255.f;
  };
  // A relief of 1 over a sixty-fourth of the picture is a slope of 45 degrees.
  const float k = float(size) / 64.f * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The difference spans two texels, hence the half in k. At size 256, k is 2: a rise of 0.25
      // per texel gives 0.5 * 2 = 1, which is 45 degrees.
      const float dx = (height(x + 1, y) - height(x - 1, y)) * k;
      const float dy = (height(x, y - 1) - height(x, y + 1)) * k;  // rows run down, v runs up
      const float len = std::sqrt(dx * dx + dy * dy + 1.f);
      uint8_t* p = &out[(size_t(y) * size + size_t(x)) * 4];
      // Maps -1..1 to 0..255, so flat ground becomes 128, 128, 255.
      p[0] = uint8_t(std::lround((-dx / len * 0.5f + 0.5f) * 255.f));
      p[1] = uint8_t(std::lround((-dy / len * 0.5f + 0.5f) * 255.f));
      p[2] = uint8_t(std::lround((1.f / len * 0.5f + 0.5f) * 255.f));
      p[3] = 255;
    }
  return out;
}

// Both sizes are powers of two, as MipChain's halving needs. The size is also part of the cache
// file's name.
int TextureBaker::SizeOf(const std::string& name) { return name == "grid" ? 512 : 256; }

BakedTexture TextureBaker::Bake(const std::string& name, const std::string& cache_folder) {
  BakedTexture t;
  const int size = SizeOf(name);
  const std::string path = cache_folder.empty() ? "" : CachePath(cache_folder, name, size);
  if (!path.empty() && ReadCache(path, name, size, t)) return t;
  t = {};
  std::vector<uint8_t> px = ProceduralTextures::GenerateWithRelief(name, size);
  // An unknown name leaves with size 0 and writes no cache file.
  if (px.empty()) return t;
  t.size = size;
  // The normals must be made before the next line, which overwrites the relief in alpha with
  // opaque. They are vectors, not colours, so they are averaged without the sRGB curve.
  t.normal_levels = MipChain(ReliefNormals(px, size), size, false);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  t.levels = MipChain(px, size);
  if (!path.empty()) WriteCache(cache_folder, path, name, t);
  return t;
}

void TextureBaker::Start(const std::string& cache_folder) {
  cache_folder_ = cache_folder;
#if defined(__EMSCRIPTEN__)
  // A deferred bake runs inside Take, on the thread that calls get().
  const auto policy = std::launch::deferred;  // no threads in the browser build
#else
  const auto policy = std::launch::async;
#endif
  for (std::string_view n : ProceduralTextures::Names()) {
    std::string name(n);
    // The test comes before std::async because emplace would drop a duplicate only after its bake
    // had been launched, and destroying that future would wait for it.
    if (!pending_.count(name)) pending_.emplace(name, std::async(policy, Bake, name, cache_folder_));
  }
}

BakedTexture TextureBaker::Take(const std::string& name) {
  auto it = pending_.find(name);
  if (it == pending_.end()) return Bake(name, cache_folder_);
  // A future gives its value only once, so the entry is erased, and a second Take of the name
  // bakes again.
  BakedTexture t = it->second.get();
  pending_.erase(it);
  return t;
}

}  // namespace engine::gl
