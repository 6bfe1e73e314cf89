#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/host/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/OverlayPasses.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/render/internal/Shaders.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

using gl::GlProgram;
using gl::GpuTarget;

glm::vec3 Linear(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0.f)), glm::vec3(2.2f)); }

constexpr int kCascades = 2;

/// The sun's shadow map: two cascades side by side (near slice of the view, then the rest).
struct ShadowState {
  GLuint fbo = 0, depth = 0;
  int size = 0;  // edge of one cascade, texels
  glm::mat4 light_view_proj[kCascades];
  glm::mat4 sample_matrix[kCascades];
  float texel_world[kCascades] = {0.f, 0.f};
  float split = 0.f;
  float distance = 0.f;
  int taps = 0;
  float radius = 1.f;
  bool active = false;
};

struct State {
  bool gles = false;
  bool ready = false;
  int max_samples = 0;
  gl::GpuResources gpu;
  gl::SceneBatch batch;
  gl::ParticlePass particles;
  gl::UiPass ui;
  GlProgram lit, shadow, sky;
  GLuint empty_vao = 0;
  GpuTarget scene, resolve, frame;
  ShadowState shadows;
  RenderStats stats;
  bool has_frame = false;
};

std::unique_ptr<State> st;

void EnsureShadowMap(ShadowState& s, int size) {
  if (s.fbo && s.size == size) return;
  if (s.fbo) {
    glDeleteFramebuffers(1, &s.fbo);
    glDeleteTextures(1, &s.depth);
  }
  s.size = size;
  glGenTextures(1, &s.depth);
  glBindTexture(GL_TEXTURE_2D, s.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * kCascades, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.depth, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("the shadow map is incomplete");
}

/// Fits the sun's orthographic view around the slice of the camera's frustum that gets shadows,
/// as a sphere (so turning the camera does not resize it) snapped to whole texels (so moving it
/// does not make edges crawl).
void FitCascade(ShadowState& s, int cascade, float near_plane, float far_plane, const Camera& cam,
                const glm::vec3& to_sun, const gl::SceneBatch& batch) {
  float t = std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.f, 179.f)) * 0.5f);
  float aspect = cam.aspect();
  const glm::vec3 pos = cam.transform()->position();
  const glm::quat rot = cam.transform()->rotation();
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {near_plane, far_plane})
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f}) corners[k++] = pos + rot * glm::vec3(sx * t * aspect * d, sy * t * d, d);
  glm::vec3 centre(0.f);
  for (auto& c : corners) centre += c * 0.125f;
  float radius = 0.f;
  for (auto& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius * 2.f) * 0.5f;

  // Casters outside the slice may still throw shadows into it: reach back to the scene's box.
  float back = 20.f;
  if (!batch.groups().empty()) {
    glm::vec3 half = (batch.hi - batch.lo) * 0.5f;
    back = std::max(back, glm::length(half) + glm::length((batch.hi + batch.lo) * 0.5f - centre));
  }
  back = std::min(back, 500.f);
  glm::vec3 up = std::abs(to_sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(centre + to_sun * back, centre, up);
  glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.f, back + radius);
  glm::mat4 vp = proj * view;
  glm::vec4 origin = vp * glm::vec4(0, 0, 0, 1);
  float half_size = float(s.size) * 0.5f;
  glm::vec2 o = glm::vec2(origin) * half_size;
  glm::vec2 offset = (glm::round(o) - o) / half_size;
  proj[3][0] += offset.x;
  proj[3][1] += offset.y;
  s.light_view_proj[cascade] = proj * view;
  // Clip space to the cascade's half of the atlas.
  glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3((0.5f + float(cascade)) / kCascades, 0.5f, 0.5f)) *
                   glm::scale(glm::mat4(1.f), glm::vec3(0.5f / kCascades, 0.5f, 0.5f));
  s.sample_matrix[cascade] = bias * s.light_view_proj[cascade];
  s.texel_world[cascade] = 2.f * radius / float(s.size);
}

void DrawShadowMap(State& S, const Camera& cam, const glm::vec3& to_sun) {
  ShadowState& s = S.shadows;
  float near_plane = std::max(cam.nearClipPlane, 0.01f);
  float far_plane = std::clamp(s.distance, near_plane + 0.2f, std::max(cam.farClipPlane, near_plane + 0.2f));
  s.split = std::min(far_plane * 0.5f, std::max(near_plane + 0.1f, far_plane * 0.18f));
  s.distance = far_plane;
  FitCascade(s, 0, near_plane, s.split, cam, to_sun, S.batch);
  FitCascade(s, 1, s.split * 0.9f, far_plane, cam, to_sun, S.batch);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, s.size * kCascades, s.size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Only faces turned to the sun: the sun's view has no mirror, so they wind counter-clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  S.shadow.Use();
  for (int c = 0; c < kCascades; ++c) {
    glViewport(c * s.size, 0, s.size, s.size);
    S.shadow.Set("u_lightViewProj", s.light_view_proj[c]);
    for (const gl::DrawGroup& g : S.batch.groups()) {
      if (!g.cast) continue;
      glBindVertexArray(g.mesh->vao);
      S.batch.BindInstances(g);
      glDrawElementsInstanced(GL_TRIANGLES, g.mesh->index_count, GL_UNSIGNED_INT, nullptr, g.count);
      S.stats.drawCalls++;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  S.stats.shadowPasses++;
}

void SetSceneUniforms(GlProgram& p, const glm::vec3& to_sun, const glm::vec3& sun_color) {
  const RenderSettingsValues& rs = RenderSettings::Get();
  p.Set("u_skyZenith", Linear(rs.skyColor));
  p.Set("u_skyHorizon", Linear(rs.horizonColor));
  p.Set("u_skyGround", Linear(rs.groundColor));
  p.Set("u_sunDir", to_sun);
  p.Set("u_sunColor", sun_color);
  p.Set("u_exposure", rs.exposure);
}

bool IsSoftwareRenderer(const std::string& name) {
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

/// Draws one camera into the bound framebuffer's `viewport` (pixels).
void DrawCamera(State& S, Camera& cam, GLuint fbo, const glm::ivec4& viewport) {
  S.batch.Prepare(cam.cullingMask, S.gpu);
  const QualityLevel& q = QualitySettings::current();
  Light* sun = Light::Sun();
  glm::vec3 to_sun(0.3f, 0.8f, 0.2f);
  glm::vec3 sun_color(0.f);
  if (sun) {
    to_sun = -sun->transform()->forward();
    sun_color = Linear(glm::vec3(sun->color)) * std::max(sun->intensity, 0.f);
  }
  to_sun = glm::normalize(to_sun);

  ShadowState& sh = S.shadows;
  sh.active = sun && sun->shadows != LightShadows::None && q.shadowResolution > 0 && S.batch.any_caster() &&
              sun->intensity > 0.f;
  if (sh.active) {
    EnsureShadowMap(sh, q.shadowResolution);
    sh.distance = q.shadowDistance;
    sh.taps = sun->shadows == LightShadows::Hard ? 1 : std::max(1, q.shadowFilterTaps);
    sh.radius = 1.0f + 1.0f * std::min(1.f, float(q.shadowFilterTaps) / 12.f) * float(q.shadowResolution) / 2048.f;
    DrawShadowMap(S, cam, to_sun);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glm::vec3 bg = glm::vec3(cam.backgroundColor);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(bg.x, bg.y, bg.z, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const glm::mat4 view = cam.view_matrix();
  const glm::mat4 proj = cam.projection_matrix();
  const glm::mat4 view_proj = proj * view;
  const RenderSettingsValues& rs = RenderSettings::Get();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view flips z, so outward faces turn clockwise on screen
  GlProgram& lit = S.lit;
  lit.Use();
  SetSceneUniforms(lit, to_sun, sun_color);
  lit.Set("u_viewProj", view_proj);
  lit.Set("u_cameraPos", cam.transform()->position());
  lit.Set("u_ambientSky", Linear(rs.ambientSkyColor) * rs.ambientIntensity);
  lit.Set("u_ambientGround", Linear(rs.ambientGroundColor) * rs.ambientIntensity);
  lit.Set("u_fogDensity", rs.fog ? std::max(rs.fogDensity, 0.f) : 0.f);
  lit.Set("u_fogToSky", cam.clearFlags == CameraClearFlags::SolidColor ? 0 : 1);
  lit.Set("u_fogColor", Linear(bg));
  lit.Set("u_albedo", 0);
  lit.Set("u_shadowMap", 1);
  lit.Set("u_shadowTaps", sh.active ? sh.taps : 0);
  lit.Set("u_shadowRadius", sh.radius);
  lit.Set("u_shadowTexel", glm::vec2(1.f / float(std::max(sh.size, 1) * kCascades), 1.f / float(std::max(sh.size, 1))));
  lit.Set("u_shadowStrength", sun ? std::clamp(sun->shadowStrength, 0.f, 1.f) : 0.f);
  glUniformMatrix4fv(lit.Location("u_shadowMatrix[0]"), kCascades, GL_FALSE, &sh.sample_matrix[0][0][0]);
  float offsets[kCascades] = {sh.texel_world[0], sh.texel_world[1]};
  glUniform1fv(lit.Location("u_shadowNormalOffset[0]"), kCascades, offsets);
  lit.Set("u_cascadeSplit", sh.split);
  lit.Set("u_shadowFadeStart", sh.distance * 0.8f);
  lit.Set("u_shadowFadeEnd", sh.distance);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sh.depth);
  glActiveTexture(GL_TEXTURE0);
  for (const gl::DrawGroup& g : S.batch.groups()) {
    glBindTexture(GL_TEXTURE_2D, g.texture);
    lit.Set("u_textureMode", g.texture_mode);
    glBindVertexArray(g.mesh->vao);
    S.batch.BindInstances(g);
    glDrawElementsInstanced(GL_TRIANGLES, g.mesh->index_count, GL_UNSIGNED_INT, nullptr, g.count);
    S.stats.drawCalls++;
    S.stats.instances += g.count;
    S.stats.triangles += long(g.mesh->index_count / 3) * g.count;
  }
  glDisable(GL_CULL_FACE);

  if (cam.clearFlags == CameraClearFlags::Skybox) {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    S.sky.Use();
    SetSceneUniforms(S.sky, to_sun, sun_color);
    S.sky.Set("u_invViewProj", glm::inverse(view_proj));
    S.sky.Set("u_sunDisc", rs.sunDisc && sun ? 1.f : 0.f);
    glBindVertexArray(S.empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    S.stats.drawCalls++;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }

  S.stats.drawCalls += S.particles.Draw(view, proj, cam.cullingMask);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  S.stats.cameras++;
}

glm::ivec4 ViewportOf(const Camera& cam, int w, int h) {
  glm::vec4 r = glm::clamp(cam.rect, glm::vec4(0.f), glm::vec4(1.f));
  int x = int(std::lround(r.x * w)), y = int(std::lround(r.y * h));
  int vw = int(std::lround(std::min(r.z, 1.f - r.x) * w)), vh = int(std::lround(std::min(r.w, 1.f - r.y) * h));
  return {x, y, std::max(vw, 1), std::max(vh, 1)};
}

}  // namespace

bool Renderer::Initialise(bool gles) {
  if (st) return true;
  auto s = std::make_unique<State>();
  s->gles = gles;
  bool ok = s->lit.Build("lit", gl::kLitVertex, gl::kLitFragment, true, gles) &&
            s->shadow.Build("shadow", gl::kShadowVertex, gl::kShadowFragment, false, gles) &&
            s->sky.Build("sky", gl::kSkyVertex, gl::kSkyFragment, true, gles) && s->particles.Init(gles) &&
            s->ui.Init(gles);
  if (!ok) {
    Log::Error("the renderer cannot start: its shaders do not build");
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &s->max_samples);
  const std::string renderer_name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (IsSoftwareRenderer(renderer_name) && s->max_samples > 0) {
    // Software rasterisers slow to seconds a frame with multisampling when a big surface comes
    // close to the camera (a tumbling player's view of the ground); their frames go without it.
    s->max_samples = 0;
    Log::Info("software renderer: multisampling off");
  }
  s->gpu.Init();
  glGenVertexArrays(1, &s->empty_vao);
  EnsureShadowMap(s->shadows, 16);
  s->ready = true;
  st = std::move(s);
  Log::Info(Str("renderer: ", renderer_name, ", GL ",
                reinterpret_cast<const char*>(glGetString(GL_VERSION))));
  return true;
}

bool Renderer::initialised() { return st != nullptr; }

void Renderer::Shutdown() {
  if (!st) return;
  State& S = *st;
  S.batch.Release();
  S.particles.Release();
  S.ui.Release();
  S.gpu.ReleaseAll();
  S.scene.Release();
  S.resolve.Release();
  S.frame.Release();
  if (S.shadows.fbo) glDeleteFramebuffers(1, &S.shadows.fbo);
  if (S.shadows.depth) glDeleteTextures(1, &S.shadows.depth);
  if (S.empty_vao) glDeleteVertexArrays(1, &S.empty_vao);
  st.reset();
}

void Renderer::RenderFrame(int width, int height) {
  if (!st || width <= 0 || height <= 0) return;
  State& S = *st;
  S.stats = {};
  S.gpu.Collect();
  const QualityLevel& q = QualitySettings::current();
  const int samples = q.antiAliasing > 1 ? std::min(q.antiAliasing, S.max_samples) : 0;
  const float scale = std::clamp(q.renderScale, 0.25f, 2.f);
  const int sw = std::max(1, int(std::lround(width * scale))), sh = std::max(1, int(std::lround(height * scale)));

  S.frame.Ensure(width, height, 0, false);
  S.scene.Ensure(sw, sh, samples, true);
  if (samples > 0) S.resolve.Ensure(sw, sh, 0, false);
  else S.resolve.Release();

  S.batch.Gather();
  glBindFramebuffer(GL_FRAMEBUFFER, S.scene.fbo);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  for (Camera* cam : Camera::allCameras()) {
    if (cam->targetTexture) {
      RenderTexture& rt = *cam->targetTexture;
      GpuTarget& t = S.gpu.Target(rt.texture_id());
      t.Ensure(rt.width(), rt.height(), 0, true);
      DrawCamera(S, *cam, t.fbo, ViewportOf(*cam, rt.width(), rt.height()));
      rt.MarkDrawn();
    } else {
      DrawCamera(S, *cam, S.scene.fbo, ViewportOf(*cam, sw, sh));
    }
  }

  GLuint scene_colour_fbo = S.scene.fbo;
  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, S.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, S.resolve.fbo);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    scene_colour_fbo = S.resolve.fbo;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_colour_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, S.frame.fbo);
  glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sw == width ? GL_NEAREST : GL_LINEAR);

  glBindFramebuffer(GL_FRAMEBUFFER, S.frame.fbo);
  S.stats.drawCalls += S.ui.Draw(width, height, S.gpu);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, S.frame.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  S.has_frame = true;
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!st || !st->has_frame) return false;
  State& S = *st;
  width = S.frame.width;
  height = S.frame.height;
  std::vector<uint8_t> raw(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, S.frame.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(raw.size());
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y) std::copy_n(raw.data() + size_t(height - 1 - y) * row, row, rgba.data() + size_t(y) * row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

const RenderStats& Renderer::stats() {
  static const RenderStats none;
  return st ? st->stats : none;
}

}  // namespace engine
