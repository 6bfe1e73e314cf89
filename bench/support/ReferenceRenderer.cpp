/*
 * Draws a fixed copy of a scene in two passes: depth seen from the sun into a square texture, then
 * lit colour into its own window. Open has to succeed first, since Load and DrawFrame need its
 * context and programs. Load turns the scene into buffers and matrices that DrawFrame only reads,
 * so a change in the scene shows only after another Load. GL calls go to whichever context is
 * current, so a caller that uses several must call MakeCurrent before either of them.
 */
#include "bench/support/ReferenceRenderer.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace bench {
namespace {

constexpr int kShadowSize = 2048;

// A mat4 attribute takes four locations, one per column, so i_model fills 2 to 5 and i_color
// starts at 6; Load sets up its attributes to these numbers. v_shadow needs no division by w
// because the sun's projection is orthographic and leaves w at 1.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec3 i_color;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
out vec3 v_normal;
out vec3 v_color;
out vec3 v_shadow;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_normal = mat3(i_model) * a_normal;
  v_color = i_color;
  v_shadow = (u_shadowMatrix * world).xyz;
  gl_Position = u_viewProj * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 v_normal;
in vec3 v_color;
in vec3 v_shadow;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  float ndl = max(dot(n, u_toSun), 0.0);
  float lit = texture(u_shadowMap, v_shadow);
  vec3 c = v_color * (vec3(0.3, 0.33, 0.38) + u_sunColor * ndl * lit);
  o_color = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

// Uses the same locations for position and model matrix as the lit program, so one vertex array
// per mesh serves both passes.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 i_model;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * i_model * vec4(a_position, 1.0); }
)";

// Empty because the pass has no colour target; the depth is written without any shader output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Returns the shader even when it does not compile. The message is printed here, and the failure
// reaches the caller through Link, where a program with such a shader does not link.
GLuint Compile(GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    std::fprintf(stderr, "reference: shader does not compile: %s\n", log);
  }
  return s;
}

// Returns 0 on failure, which is never a valid program name, so Open can test the result directly.
GLuint Link(const char* vertex, const char* fragment) {
  GLuint p = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, vertex), f = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting only marks the shaders while they are attached; they go when the program itself is
  // deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "reference: program does not link\n");
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

// GL names can be deleted only while their context is current, so they go before the context, and
// the context before its window. The tests for zero let an object whose Open stopped partway be
// destroyed too. SDL counts initialisations of a subsystem, so the last call gives back just the
// one made by Open and leaves other users of video running.
ReferenceRenderer::~ReferenceRenderer() {
  if (context_) {
    MakeCurrent();
    Release();
    if (lit_) glDeleteProgram(lit_);
    if (shadow_) glDeleteProgram(shadow_);
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_map_) glDeleteTextures(1, &shadow_map_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool ReferenceRenderer::Open(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "reference: no video: %s\n", SDL_GetError());
    return false;
  }
  width_ = width;
  height_ = height;
  // SDL keeps these attributes globally, so settings left by another window would otherwise carry
  // over. They must be set before the window is created.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL);
  // The context is attempted only once a window exists. Whatever was created stays in the members
  // for the destructor to free.
  if (!window_ || !(context_ = SDL_GL_CreateContext(window_))) {
    std::fprintf(stderr, "reference: no window or GL context: %s\n", SDL_GetError());
    return false;
  }
  // Without this a swap could wait for the display's refresh, and the benchmark would time the
  // wait instead of the drawing.
  SDL_GL_SetSwapInterval(0);
  lit_ = Link(kLitVertex, kLitFragment);
  shadow_ = Link(kShadowVertex, kShadowFragment);
  if (!lit_ || !shadow_) return false;

  glGenTextures(1, &shadow_map_);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  // The null pointer reserves storage without uploading pixels; the first shadow pass fills it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Comparison mode is what makes the texture usable through sampler2DShadow. With GL_LEQUAL a
  // point counts as lit when it is no farther from the sun than the stored depth, and the linear
  // filter lets the hardware blend neighbouring comparisons.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  // The framebuffer has no colour attachment, so it must neither draw nor read colour to be
  // complete in OpenGL 3.3. Both settings belong to this framebuffer and do not touch the
  // window's.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void ReferenceRenderer::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// Frees the per-mesh buffers only; programs and shadow map survive, so Load can call this for each
// new scene. The context must be current.
void ReferenceRenderer::Release() {
  for (MeshBuffers& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[] = {m.vertices, m.indices, m.instances};
    glDeleteBuffers(3, buffers);
  }
  meshes_.clear();
}

// Makes one vertex array per mesh with all its instances in one buffer, so each pass needs a
// single draw call per mesh. scene.instances must have an entry for each mesh, as both are read
// with the same index.
void ReferenceRenderer::Load(const ReferenceScene& scene) {
  Release();
  // Uploaded as raw bytes, so the attribute offsets below depend on this layout: 16 floats of
  // matrix, then 3 of colour.
  struct Instance {
    glm::mat4 model;
    glm::vec3 color;
  };
  for (size_t i = 0; i < scene.meshes.size(); ++i) {
    const ReferenceMesh& mesh = scene.meshes[i];
    std::vector<Instance> data;
    for (bool cast : {true, false})  // casters first: the shadow pass draws the first `casters`
      for (const ReferenceInstance& inst : scene.instances[i])
        if (inst.cast == cast) data.push_back({inst.model, inst.color});
    MeshBuffers m;
    m.index_count = GLsizei(mesh.indices.size());
    m.count = GLsizei(data.size());
    for (const ReferenceInstance& inst : scene.instances[i]) m.casters += inst.cast ? 1 : 0;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(float)), mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Vertices are six floats, so the stride is 24 bytes, with the position at byte 0 and the
    // normal at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), (void*)(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it must be bound already; DrawFrame then binds
    // only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(Instance)), data.data(), GL_STATIC_DRAW);
    // Steps of 16 bytes give the matrix columns at 0, 16, 32 and 48 and the colour at 64, which
    // has three components instead of four. A divisor of 1 advances them once per instance rather
    // than per vertex.
    for (GLuint a = 0; a < 5; ++a) {
      glEnableVertexAttribArray(2 + a);
      glVertexAttribPointer(2 + a, a < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(a * sizeof(glm::vec4)));
      glVertexAttribDivisor(2 + a, 1);
    }
    glBindVertexArray(0);
    meshes_.push_back(m);
  }
  view_proj_ = scene.projection * scene.view;
  to_sun_ = scene.to_sun;
  sun_color_ = scene.sun_color;
  // One orthographic view of the sun around the whole scene.
  const glm::vec3 centre = (scene.lo + scene.hi) * 0.5f;
  // Half the diagonal is the radius of a sphere around the box, so the view below covers the scene
  // from any sun direction. A 6 by 2 by 3 box has diagonal 7 and radius 3.5, giving a view 7 wide
  // and 7 deep. The minimum of 1 keeps the projection from collapsing for a point-sized box.
  const float radius = std::max(glm::length(scene.hi - scene.lo) * 0.5f, 1.f);
  // lookAt breaks down when the up vector is parallel to the view direction, so a nearly vertical
  // sun uses z instead.
  const glm::vec3 up = std::abs(to_sun_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  light_view_proj_ = glm::ortho(-radius, radius, -radius, radius, 0.f, 2.f * radius) *
                     glm::lookAt(centre + to_sun_ * radius, centre, up);
}

// Sets the state each pass needs instead of relying on the previous frame. The shadow pass must
// come first, as the lit pass samples its depth texture.
void ReferenceRenderer::DrawFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so writing has to be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The sun's view comes from glm::lookAt, which does not mirror, so the winding here is the
  // opposite of the window pass.
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, so rounding does not make a lit surface
  // shadow itself.
  glPolygonOffset(1.5f, 2.f);
  glUseProgram(shadow_);
  glUniformMatrix4fv(glGetUniformLocation(shadow_, "u_lightViewProj"), 1, GL_FALSE, glm::value_ptr(light_view_proj_));
  for (const MeshBuffers& m : meshes_) {
    if (!m.casters) continue;
    glBindVertexArray(m.vao);
    // Load put the casters at the front of the instance buffer, so a shorter count is enough to
    // leave the others out.
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, m.casters);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The viewport is not part of a framebuffer and would still have the shadow map's size.
  glViewport(0, 0, width_, height_);
  glClearColor(0.55f, 0.7f, 0.9f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFrontFace(GL_CW);  // the engine's view matrices mirror z
  glUseProgram(lit_);
  // Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -1
  // becomes 0, 0 becomes 0.5 and 1 stays 1.
  const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  const glm::mat4 shadow_matrix = bias * light_view_proj_;
  glUniformMatrix4fv(glGetUniformLocation(lit_, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(view_proj_));
  glUniformMatrix4fv(glGetUniformLocation(lit_, "u_shadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix));
  glUniform3fv(glGetUniformLocation(lit_, "u_toSun"), 1, glm::value_ptr(to_sun_));
  glUniform3fv(glGetUniformLocation(lit_, "u_sunColor"), 1, glm::value_ptr(sun_color_));
  // A sampler uniform holds a texture unit, not a texture name, so this 0 matches GL_TEXTURE0
  // below.
  glUniform1i(glGetUniformLocation(lit_, "u_shadowMap"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  for (const MeshBuffers& m : meshes_) {
    glBindVertexArray(m.vao);
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, m.count);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  SDL_GL_SwapWindow(window_);
}

}  // namespace bench
