#pragma once
// GLSL sources shared by OpenGL 3.3 core and OpenGL ES 3.0: only the #version line differs,
// added by GlProgram.
#include <string>

namespace engine::gl {

extern const char* const kCommonSource;
extern const char* const kLitVertex;
extern const char* const kLitFragment;

/// One compiled form of the lit shader.
struct LitVariant {
  /// Shadow filter taps (0: no shadows).
  int taps = 0;
  /// The CPU rasterizers' cheaper form (no normal maps, sky reflection and fog from colours).
  bool software = false;
  /// See-through materials (glass): alpha out.
  bool transparent = false;
  bool operator<(const LitVariant& o) const {
    return taps != o.taps ? taps < o.taps : software != o.software ? software < o.software : transparent < o.transparent;
  }
};
/// The lines that fix the lit shader to a variant.
std::string LitShaderDefines(const LitVariant& variant);
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyDomeVertex;
extern const char* const kSkyDomeFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kPostVertex;
/// Compiled with ANTIALIAS (0, 1, or 2 for the cheaper filter of software rasterizers), OCCLUSION
/// and BLOOM (0 or 1 each).
extern const char* const kPostFragment;
extern const char* const kBloomFragment;
extern const char* const kOcclusionFragment;
extern const char* const kContactVertex;
extern const char* const kContactFragment;

}  // namespace engine::gl
