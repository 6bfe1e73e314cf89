#pragma once
// The one GL include of the renderer and the window backends: libepoxy's loader on the desktop
// (OpenGL 3.3 core or ES 3.0), the OpenGL ES 3 headers in the browser, where WebGL 2 needs no loader.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#include <emscripten/html5_webgl.h>

#include <cstring>

/// Whether the context has the GL extension `name` ("GL_EXT_..."), as epoxy answers on the desktop.
/// WebGL names extensions without the "GL_" prefix and turns each on when asked for it.
inline bool epoxy_has_gl_extension(const char* name) {
  if (std::strncmp(name, "GL_", 3) == 0) name += 3;
  return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), name) == EM_TRUE;
}

namespace engine::web_gl {
/// GL_RENDERER, with the browser's real renderer (say SwiftShader) in place of the "WebKit WebGL"
/// every page reads, where the debug renderer extension answers; every other string as asked.
inline const GLubyte* GetString(GLenum name) {
  constexpr GLenum kUnmaskedRenderer = 0x9246;
  if (name == GL_RENDERER && epoxy_has_gl_extension("WEBGL_debug_renderer_info")) {
    if (const GLubyte* real = glGetString(kUnmaskedRenderer)) return real;
  }
  return glGetString(name);
}
}  // namespace engine::web_gl
#define glGetString(name) ::engine::web_gl::GetString(name)

#else
#include <epoxy/gl.h>
#endif
