#pragma once
// The lit shader compiled for each shadow filter tap count in use (0: no shadows), built on first
// use. Internal to the renderer.
#include <map>
#include <memory>

#include "engine/render/internal/GlProgram.h"

namespace engine::gl {

class LitPrograms {
 public:
  /// Builds the variant with `taps` shadow filter taps (the one frames will most likely use
  /// first); false (logged) when it does not build.
  bool Init(bool gles, int taps);
  /// The variant, built on first use; Init's when its build fails (logged once).
  GlProgram& Get(int taps);
  void Release();

 private:
  bool gles_ = false;
  int first_ = 0;  // Init's tap count
  std::map<int, std::unique_ptr<GlProgram>> programs_;  // by tap count
};

}  // namespace engine::gl
