/*
 * Builds a GL program from two stage sources and remembers where its uniforms are. Build puts the
 * version line, defines and shared code ahead of each stage, compiles both, links them and logs
 * the driver's message on failure. The Set calls write to whichever program is in use, so Use must
 * come first.
 */
#include "engine/render/internal/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {
namespace {

GLuint Compile(GLenum stage, const std::string& source, const char* name) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len) + 1, 0);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Needs the GL context still current, unless nothing was built.
GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, bool with_common, bool gles,
                      const std::string& defines) {
  // GLSL wants the version line before anything else. The defines are pasted in as given, so they
  // must end with a line break or the next source text joins their last line.
  std::string prefix =
      (gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n") + defines;
  const std::string common = with_common ? kCommonSource : "";
  std::string fs = prefix + common + fragment;
  GLuint v = Compile(GL_VERTEX_SHADER, prefix + common + vertex, name);
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // Attached shaders are only marked here; GL frees them when the program goes.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(program_, sizeof(log) - 1, nullptr, log);
    Log::Error(std::string("shader ") + name + " does not link: " + log);
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting it again.
    program_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  // A missing uniform is cached too, as -1, which glUniform calls silently ignore.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine::gl
