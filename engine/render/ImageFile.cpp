/*
 * Turns RGBA8 pixels into PNG files and back through private copies of the stb libraries. Writing
 * goes through the in-memory encoder first and touches the disk only once that succeeds. Reading
 * loads the whole file, checks its header, then decodes. Failures are logged and returned as
 * false.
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
  std::string png;
  // Encoding comes before the file is opened, because opening truncates: a picture that fails to
  // encode leaves an existing file as it was.
  if (!EncodePng(width, height, rgba, png)) {
    Log::Error("cannot write the picture " + path);
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // The error code keeps this from throwing; a folder that could not be made shows up below as a
  // failed write.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush pushes out buffered bytes, so a late disk error is still reported here.
  if (!file.write(png.data(), std::streamsize(png.size())) || !file.flush()) {
    Log::Error("cannot write the picture " + path);
    return false;
  }
  return true;
}

bool EncodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& png) {
  png.clear();
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    Log::Error("cannot make a PNG: no picture to encode");
    return false;
  }
  // It captures nothing so that it converts to the plain function pointer stb expects; the target
  // string travels through `out`.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    Log::Error("cannot encode a PNG of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    png.clear();
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, int max_side) {
  width = height = 0;
  rgba.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("cannot read the picture " + path);
    return false;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  int w = 0, h = 0, channels = 0;
  // The header alone gives the size, so an oversized picture is refused before memory for its
  // pixels is allocated. The byte limit keeps the casts to int in range.
  if (bytes.empty() || bytes.size() > size_t(INT32_MAX) ||
      !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
      w > max_side || h > max_side) {
    Log::Error("the picture " + path + " is no PNG of at most " + std::to_string(max_side) + " pixels a side");
    return false;
  }
  // The final 4 forces RGBA whatever the file holds; `channels` receives the file's own count.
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
