/*
 * Compiles lit shader variants on demand and keeps them in a map until Release. Init must succeed
 * before Get, because its variant is the fallback for those that fail to build.
 */
#include "engine/render/internal/LitPrograms.h"

#include "engine/core/Log.h"

namespace engine::gl {

bool LitPrograms::Init(bool gles, const LitVariant& first) {
  gles_ = gles;
  first_ = first;
  auto program = std::make_unique<GlProgram>();
  if (!program->Build("lit", kLitVertex, kLitFragment, true, gles, LitShaderDefines(first))) return false;
  programs_[first] = std::move(program);
  return true;
}

GlProgram& LitPrograms::Get(const LitVariant& variant) {
  auto it = programs_.find(variant);
  if (it == programs_.end()) {
    auto program = std::make_unique<GlProgram>();
    if (!program->Build("lit", kLitVertex, kLitFragment, true, gles_, LitShaderDefines(variant))) {
      Log::Error(Str("the lit shader with ", variant.taps, " shadow taps", variant.software ? ", software" : "",
                     variant.transparent ? ", see-through" : "", " does not build; drawing with the first"));
      program.reset();
    }
    // A failed build is stored as null, so it isn't compiled and logged again on the next request.
    it = programs_.emplace(variant, std::move(program)).first;
  }
  // Programs live behind unique_ptr, so the reference holds until Release.
  return it->second ? *it->second : *programs_.at(first_);
}

void LitPrograms::Release() { programs_.clear(); }

}  // namespace engine::gl
