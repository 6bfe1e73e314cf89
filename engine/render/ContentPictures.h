#pragma once
// Pictures that content names by file: PNGs under the content folder ("pictures/spawn/Box.png"),
// read on first use and kept as textures for the rest of the run.
#include <string>

#include "engine/render/TextureStore.h"

namespace engine {

class ContentPictures {
 public:
  /// Whether `name` names a picture file (it ends in ".png").
  static bool IsPictureName(const std::string& name);
  /// The texture of the picture at `name`, a path relative to the content folder; 0 (with one log
  /// line per name) when the file is missing, is no PNG, or the path leaves the content folder.
  static TextureId Find(const std::string& name);
  /// The file `name` stands for, or "" when the path is absolute or climbs out of the content folder.
  static std::string PathOf(const std::string& name);
};

}  // namespace engine
