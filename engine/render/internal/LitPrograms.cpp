/*
 * Caches one compiled lit program per shadow tap count; Init has to succeed before Get, which
 * falls back on Init's variant.
 */
#include "engine/render/internal/LitPrograms.h"

#include "engine/core/Log.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {

bool LitPrograms::Init(bool gles, int taps) {
  gles_ = gles;
  first_ = taps;
  auto first = std::make_unique<GlProgram>();
  if (!first->Build("lit", kLitVertex, kLitFragment, true, gles, LitShaderDefines(taps))) return false;
  programs_[taps] = std::move(first);
  return true;
}

GlProgram& LitPrograms::Get(int taps) {
  auto it = programs_.find(taps);
  if (it == programs_.end()) {
    auto program = std::make_unique<GlProgram>();
    if (!program->Build("lit", kLitVertex, kLitFragment, true, gles_, LitShaderDefines(taps))) {
      Log::Error(Str("the lit shader with ", taps, " shadow taps does not build; drawing with ", first_));
      program.reset();
    }
    // A failed build is stored as a null entry, so later calls find it and neither compile nor log
    // again.
    it = programs_.emplace(taps, std::move(program)).first;
  }
  return it->second ? *it->second : *programs_.at(first_);
}

void LitPrograms::Release() { programs_.clear(); }

}  // namespace engine::gl
