#pragma once
// The lit shader compiled for each variant in use (shadow filter taps, software or hardware
// form, opaque or see-through), each built on first use. Internal to the renderer.
#include <map>
#include <memory>

#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {

class LitPrograms {
 public:
  /// Builds the variant the first frames will most likely use; false (logged) when it does not
  /// build.
  bool Init(bool gles, const LitVariant& first);
  /// The variant, built on first use; Init's when its build fails (logged once).
  GlProgram& Get(const LitVariant& variant);
  void Release();

 private:
  bool gles_ = false;
  LitVariant first_;
  std::map<LitVariant, std::unique_ptr<GlProgram>> programs_;
};

}  // namespace engine::gl
