#pragma once
// A linked GL program with cached uniform locations. Internal to the renderer.
#include "engine/render/internal/GlApi.h"
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; `defines` go first in both stages, then (with `with_common`) the shared
  /// colour and sky functions, in both stages too. False with a log line holding the compiler's message.
  bool Build(const char* name, const char* vertex, const char* fragment, bool with_common, bool gles,
             const std::string& defines = "");
  void Use() const { glUseProgram(program_); }
  GLuint id() const { return program_; }

  GLint Location(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, const glm::vec2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const glm::vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const glm::vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
