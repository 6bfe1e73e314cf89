#pragma once
// The lit shader's compiled variants, built on first use: the shadow filter's taps (0: no
// shadows) and whether the sky is mirrored (only materials smooth enough to show it pay for the
// reflection). Internal to the renderer.
#include <map>
#include <memory>

#include "engine/render/internal/GlProgram.h"

namespace engine::gl {

class LitPrograms {
 public:
  /// Builds the variant without shadows or mirror; false (logged) when it does not build.
  bool Init(bool gles);
  /// The variant, built on first use; the plain one when its build fails (logged once).
  GlProgram& Get(int taps, bool mirror);
  void Release();

 private:
  bool gles_ = false;
  std::map<int, std::unique_ptr<GlProgram>> programs_;  // by taps * 2 + mirror
};

}  // namespace engine::gl
