#pragma once
// GLSL sources shared by OpenGL 3.3 core and OpenGL ES 3.0: only the #version line differs,
// added by GlProgram.
#include <string>

namespace engine::gl {

extern const char* const kCommonSource;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// The lines that fix the lit shader's shadow filter to `taps` taps (0: no shadows).
std::string LitShaderDefines(int taps);
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl
