/*
 * Makes and reads the small pictures that stand beside saves. Taking one draws the main camera's
 * view, encodes it in memory and only then replaces the file, so a failed drawing leaves an older
 * picture untouched. Loading checks the file before decoding it and answers 0 when there is
 * nothing to show.
 */
#include "game/persistence/SavePicture.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/DurableFile.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

bool SavePicture::Take(const std::string& path) {
  if (!Renderer::initialised()) return false;
  Camera* camera = Camera::Main();
  if (!camera) return false;
  std::vector<uint8_t> rgba;
  std::string png;
  if (!Renderer::DrawView(*camera, kWidth, kHeight, rgba) || !EncodePng(kWidth, kHeight, rgba, png)) return false;
  // A picture lost to a crash costs only itself: renamed whole into place, without the flush.
  DurableFile::ReplaceOptions options;
  options.flush = false;
  std::string error;
  if (!DurableFile::Replace(path, png, error, options)) {
    Log::Warning("cannot write the save's picture " + path + ": " + error);
    return false;
  }
  return true;
}

TextureId SavePicture::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  // The size is checked before anything is decoded, at most 1,048,576 bytes (1 << 20).
  const uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxFileBytes) {
    Log::Warning("the save's picture " + path + " is not shown: it has more than " + std::to_string(kMaxFileBytes) +
                 " bytes");
    return 0;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // A small PNG can unpack into a huge image, so the sides are limited too: 1024 x 1024 pixels of
  // 4 bytes are 4 MiB.
  if (!ReadPng(path, width, height, rgba, kMaxSide)) return 0;
  return TextureStore::Create(width, height, rgba.data());
}

}  // namespace game
