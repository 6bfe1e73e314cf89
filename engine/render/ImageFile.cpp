/*
 * Encodes RGBA8 pixels to PNG files and decodes them back with the stb libraries. Both functions
 * check sizes before handing memory to stb, and report failure by a log line and false.
 */
#include "engine/render/ImageFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

// Kept private to this file so other users of stb_image and stb_image_write cannot clash with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Computed in size_t to keep large products from overflowing int. A 3 by 2 picture needs 24
  // bytes; surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    Log::Error("cannot write " + path + ": no picture to write");
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // With an error code this does not throw; a folder that could not be made shows up as a failed
  // write below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("cannot write the picture " + path);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  // Cleared first, so every failure leaves a size of 0 by 0 and no pixels.
  width = height = 0;
  rgba.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("cannot read the picture " + path);
    return false;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  constexpr int kMaxSide = 8192;
  int w = 0, h = 0, channels = 0;
  // stb takes the length as an int, hence the upper bound before the casts. Reading only the
  // header first refuses oversized pictures before their pixels are allocated; the largest
  // accepted one decodes to 8192 * 8192 * 4 bytes, 256 MiB.
  if (bytes.empty() || bytes.size() > size_t(INT32_MAX) ||
      !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
      w > kMaxSide || h > kMaxSide) {
    Log::Error("the picture " + path + " is no PNG of at most 8192 pixels a side");
    return false;
  }
  // The final 4 forces RGBA output. `channels` receives the file's own count, so it must not be
  // used to size the copy.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("the picture " + path + " is damaged: " + stbi_failure_reason());
    return false;
  }
  rgba.assign(pixels, pixels + size_t(w) * h * 4);
  stbi_image_free(pixels);
  width = w;
  height = h;
  return true;
}

}  // namespace engine
