#pragma once
// Picture files that content names, by their path under content/ ("pictures/Sunvale.png"): read
// once per run into the TextureStore and released with the run's reset.
#include <string>

#include "engine/render/TextureStore.h"

namespace engine {

class Pictures {
 public:
  /// Whether a texture name names a picture file (it ends in ".png").
  static bool IsPictureName(const std::string& name);
  /// The texture of a picture under the content folder; 0 with one log line per name when the path
  /// leaves the content folder (absolute, or with a ".." part) or the file cannot be read.
  static TextureId Load(const std::string& name);
  /// The file a picture name stands for, or "" when the path leaves the content folder.
  static std::string PathOf(const std::string& name);
};

}  // namespace engine
