#pragma once
// A save's picture: the player's view at the moment of saving, without the interface, as a small
// PNG beside the save file (SaveFiles::PictureOf). Taken once per save, read back from the GPU once;
// read for the saves list within limits, so that a picture of any size or content handed over
// with an imported save costs little and breaks nothing.
#include <cstdint>
#include <string>

#include "engine/render/TextureStore.h"

namespace game {

class SavePicture {
 public:
  /// The picture's size in pixels.
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 144;
  /// The largest picture file read, in bytes, and its largest side, in pixels.
  static constexpr uintmax_t kMaxFileBytes = 1u << 20;
  static constexpr int kMaxSide = 1024;

  /// Draws what the main camera sees (the player's view) into a picture and writes it to `path`
  /// in place of any file there (a temporary file renamed over it). False, writing nothing, when
  /// nothing draws (a run without a window, no camera) or the write fails (logged).
  static bool Take(const std::string& path);
  /// The picture at `path` as a texture of the TextureStore (the caller releases it); 0, with a
  /// log line for a file that is there, when it is missing, larger than kMaxFileBytes or kMaxSide,
  /// or no PNG.
  static engine::TextureId Load(const std::string& path);
};

}  // namespace game
