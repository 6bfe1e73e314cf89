#include "engine/render/internal/LitPrograms.h"

#include "engine/core/Log.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {

bool LitPrograms::Init(bool gles) {
  gles_ = gles;
  auto plain = std::make_unique<GlProgram>();
  if (!plain->Build("lit", kLitVertex, kLitFragment, true, gles, LitShaderDefines(0, false))) return false;
  programs_[0] = std::move(plain);
  return true;
}

GlProgram& LitPrograms::Get(int taps, bool mirror) {
  const int key = taps * 2 + (mirror ? 1 : 0);
  auto it = programs_.find(key);
  if (it == programs_.end()) {
    auto program = std::make_unique<GlProgram>();
    if (!program->Build("lit", kLitVertex, kLitFragment, true, gles_, LitShaderDefines(taps, mirror))) {
      Log::Error(Str("the lit shader with ", taps, " shadow taps", mirror ? " and sky reflections" : "",
                     " does not build; drawing without shadows"));
      program.reset();
    }
    it = programs_.emplace(key, std::move(program)).first;
  }
  return it->second ? *it->second : *programs_.at(0);
}

void LitPrograms::Release() { programs_.clear(); }

}  // namespace engine::gl
