#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/internal/DeviceLimits.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/LitPrograms.h"
#include "engine/render/internal/OverlayPasses.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/ShadowMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using gl::GlProgram;
using gl::GpuTarget;
using gl::ShadowMap;

glm::vec3 Linear(glm::vec3 c) { return gl::LinearColor(c); }

struct State {
  bool gles = false;
  gl::DeviceLimits device;
  gl::GpuResources gpu;
  gl::SceneBatch batch;
  gl::ParticlePass particles;
  gl::UiPass ui;
  gl::LitPrograms lit;
  GlProgram shadow, sky;
  GLuint empty_vao = 0;
  /// The scene when multisampled or scaled (and its resolved copy); the frame read back for
  /// screenshots.
  GpuTarget scene, resolve, frame;
  ShadowMap shadows;
  RenderStats stats;
  /// Size of the last frame drawn into the window (0 before the first).
  int frame_width = 0, frame_height = 0;
};

std::unique_ptr<State> st;

void SetSceneUniforms(GlProgram& p, const glm::vec3& to_sun, const glm::vec3& sun_color) {
  const SceneLightingValues& rs = SceneLighting::Get();
  p.Set("u_skyZenith", Linear(rs.skyColor));
  p.Set("u_skyHorizon", Linear(rs.horizonColor));
  p.Set("u_skyGround", Linear(rs.groundColor));
  p.Set("u_sunDir", to_sun);
  p.Set("u_sunColor", sun_color);
  p.Set("u_exposure", rs.exposure);
}

/// What the lit program needs of one camera's view.
struct LitView {
  glm::mat4 view_proj{1.f};
  glm::vec3 camera_pos{0.f}, to_sun{0.f}, sun_color{0.f}, background{0.f};
  bool fog_to_sky = true;
  float shadow_strength = 0.f;
  float shadow_radius = 1.f;
};

void SetLitUniforms(GlProgram& lit, const LitView& v, const ShadowMap& sh) {
  const SceneLightingValues& rs = SceneLighting::Get();
  SetSceneUniforms(lit, v.to_sun, v.sun_color);
  lit.Set("u_viewProj", v.view_proj);
  lit.Set("u_cameraPos", v.camera_pos);
  lit.Set("u_ambientSky", Linear(rs.ambientSkyColor) * rs.ambientIntensity);
  lit.Set("u_ambientGround", Linear(rs.ambientGroundColor) * rs.ambientIntensity);
  lit.Set("u_fogDensity", rs.fog ? std::max(rs.fogDensity, 0.f) : 0.f);
  lit.Set("u_fogToSky", v.fog_to_sky ? 1 : 0);
  lit.Set("u_fogColor", Linear(v.background));
  lit.Set("u_albedo", 0);
  lit.Set("u_shadowMap", 1);
  lit.Set("u_shadowRadius", v.shadow_radius);
  const float size = float(std::max(sh.size(), 1));
  lit.Set("u_shadowTexel", glm::vec2(1.f / (size * ShadowMap::kCascades), 1.f / size));
  lit.Set("u_shadowStrength", v.shadow_strength);
  lit.Set("u_shadowMatrix", sh.sample_matrix());
  lit.Set("u_farCascadeScale", sh.far_scale);
  lit.Set("u_farCascadeOffset", sh.far_offset);
  glUniform1fv(lit.Location("u_shadowNormalOffset[0]"), ShadowMap::kCascades, sh.texel_world);
  lit.Set("u_cascadeSplit", sh.split);
  lit.Set("u_shadowFadeStart", sh.distance * 0.8f);
  lit.Set("u_shadowFadeEnd", sh.distance);
}

/// Clears all of the bound framebuffer to black and the far depth.
void ClearWhole() {
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

/// Draws one camera into `viewport` (pixels) of a framebuffer, clearing all of it first when
/// `clear_whole` (done after the shadow pass, so the target is bound once).
void DrawCamera(State& S, Camera& cam, GLuint fbo, const glm::ivec4& viewport, bool clear_whole) {
  S.batch.Prepare(cam.cullingMask, S.gpu);
  const QualityLevel& q = GraphicsQuality::current();
  const gl::AppliedQuality applied = gl::ApplyLimits(S.device, q);
  Light* sun = Light::Sun();
  LitView lv;
  lv.to_sun = glm::vec3(0.3f, 0.8f, 0.2f);
  if (sun) {
    lv.to_sun = -sun->transform()->forward();
    lv.sun_color = Linear(glm::vec3(sun->color)) * std::max(sun->intensity, 0.f);
    lv.shadow_strength = std::clamp(sun->shadowStrength, 0.f, 1.f);
  }
  lv.to_sun = glm::normalize(lv.to_sun);

  const bool shadows = sun && sun->shadows != LightShadows::None && applied.shadow_resolution > 0 &&
                       S.batch.any_caster() && sun->intensity > 0.f;
  const int taps = !shadows ? 0 : sun->shadows == LightShadows::Hard ? 1 : applied.shadow_taps;
  if (shadows) {
    S.shadows.Ensure(applied.shadow_resolution);
    S.shadows.Fit(cam, lv.to_sun, q.shadowDistance, S.batch);
    lv.shadow_radius = 1.0f + 1.0f * std::min(1.f, float(taps) / 12.f) * float(applied.shadow_resolution) / 2048.f;
  }
  S.batch.Upload();
  if (shadows) S.shadows.Draw(S.batch, S.shadow, S.stats);
  S.stats.shadowFilterTaps = taps;

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (clear_whole) ClearWhole();
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  lv.background = glm::vec3(cam.backgroundColor);
  switch (cam.clear) {
    case CameraClear::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::SolidColor:
      glClearColor(lv.background.x, lv.background.y, lv.background.z, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }

  const glm::mat4 view = cam.view_matrix();
  const glm::mat4 proj = cam.projection_matrix();
  lv.view_proj = proj * view;
  lv.camera_pos = cam.transform()->position();
  lv.fog_to_sky = cam.clear != CameraClear::SolidColor;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view flips z, so outward faces turn clockwise on screen
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, S.shadows.texture());
  glActiveTexture(GL_TEXTURE0);
  GlProgram& lit = S.lit.Get(taps);
  lit.Use();
  SetLitUniforms(lit, lv, S.shadows);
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

  if (cam.clear == CameraClear::Skybox) {
    const SceneLightingValues& rs = SceneLighting::Get();
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    S.sky.Use();
    SetSceneUniforms(S.sky, lv.to_sun, lv.sun_color);
    S.sky.Set("u_invViewProj", glm::inverse(lv.view_proj));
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

/// The colour of `fbo` (`width` × `height`) as opaque RGBA8, rows top first.
void ReadBack(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> raw(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  rgba.resize(raw.size());
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y) std::copy_n(raw.data() + size_t(height - 1 - y) * row, row, rgba.data() + size_t(y) * row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

/// Draws the frame into `out_fbo` (0: the window), which must have a depth buffer; cameras with
/// a target texture count the frame when `count_targets`.
void DrawFrame(State& S, int width, int height, GLuint out_fbo, bool count_targets) {
  S.stats = {};
  S.gpu.Collect();
  const QualityLevel& q = GraphicsQuality::current();
  const gl::AppliedQuality applied = gl::ApplyLimits(S.device, q);
  const int samples = applied.samples;
  S.gpu.SetAnisotropy(applied.anisotropy);
  S.stats.samples = samples;
  S.stats.anisotropy = applied.anisotropy;
  const float scale = std::clamp(q.renderScale, 0.25f, 2.f);
  const int sw = std::max(1, int(std::lround(width * scale))), sh = std::max(1, int(std::lround(height * scale)));

  // Without multisampling or scaling the cameras draw straight into the output, and the
  // interface follows in the same pass; otherwise into a buffer of the scene's size, copied over.
  const bool direct = samples == 0 && sw == width && sh == height;
  if (direct) {
    S.scene.Release();
    S.resolve.Release();
  } else {
    S.scene.Ensure(sw, sh, samples, true);
    if (samples > 0) S.resolve.Ensure(sw, sh, 0, false);
    else S.resolve.Release();
  }
  const GLuint screen_fbo = direct ? out_fbo : S.scene.fbo;

  S.batch.Gather();
  bool screen_cleared = false;
  for (Camera* cam : Camera::All()) {
    if (cam->target) {
      OffscreenTarget& rt = *cam->target;
      GpuTarget& t = S.gpu.Target(rt.texture_id());
      t.Ensure(rt.width(), rt.height(), 0, true);
      DrawCamera(S, *cam, t.fbo, ViewportOf(*cam, rt.width(), rt.height()), false);
      if (count_targets) rt.MarkDrawn();
    } else {
      DrawCamera(S, *cam, screen_fbo, ViewportOf(*cam, sw, sh), !screen_cleared);
      screen_cleared = true;
    }
  }
  if (!screen_cleared) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo);
    ClearWhole();
  }

  if (!direct) {
    GLuint scene_colour_fbo = S.scene.fbo;
    if (samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, S.scene.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, S.resolve.fbo);
      glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      scene_colour_fbo = S.resolve.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_colour_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out_fbo);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sw == width ? GL_NEAREST : GL_LINEAR);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, out_fbo);
  S.stats.drawCalls += S.ui.Draw(width, height, S.gpu);
}

}  // namespace

bool Renderer::Initialise(bool gles) {
  if (st) return true;
  auto s = std::make_unique<State>();
  s->gles = gles;
  const std::string renderer_name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glGetIntegerv(GL_MAX_SAMPLES, &s->device.max_samples);
  s->device.software = gl::DeviceLimits::IsSoftwareRenderer(renderer_name);
  if (s->device.software) {
    // Software rasterizers slow to seconds a frame with multisampling when a big surface comes
    // close to the camera (a tumbling player's view of the ground), and anisotropic filtering of
    // the ground alone took two thirds of a frame: their frames go without both.
    Log::Info(Str("software renderer: multisampling and anisotropic filtering off, shadows at most ",
                  gl::kSoftwareShadowResolution, " texels with ", gl::kSoftwareShadowTaps, " filter taps"));
  }
  s->gpu.Init();
  s->device.max_anisotropy = s->gpu.max_anisotropy;
  const int taps = gl::ApplyLimits(s->device, GraphicsQuality::current()).shadow_taps;
  bool ok = s->lit.Init(gles, taps) && s->shadow.Build("shadow", gl::kShadowVertex, gl::kShadowFragment, false, gles) &&
            s->sky.Build("sky", gl::kSkyVertex, gl::kSkyFragment, true, gles) && s->particles.Init(gles) &&
            s->ui.Init(gles);
  if (!ok) {
    Log::Error("the renderer cannot start: its shaders do not build");
    s->gpu.ReleaseAll();
    return false;
  }
  glGenVertexArrays(1, &s->empty_vao);
  s->shadows.Ensure(16);  // a depth texture to bind before the first shadowed frame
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
  S.lit.Release();
  S.scene.Release();
  S.resolve.Release();
  S.frame.Release();
  S.shadows.Release();
  if (S.empty_vao) glDeleteVertexArrays(1, &S.empty_vao);
  st.reset();
}

void Renderer::RenderFrame(int width, int height) {
  if (!st || width <= 0 || height <= 0) return;
  DrawFrame(*st, width, height, 0, true);
  st->frame_width = width;
  st->frame_height = height;
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!st || st->frame_width <= 0) return false;
  State& S = *st;
  // The frame went straight to the window, whose pixels are gone once shown: draw it again,
  // unchanged since nothing has run in between, into a buffer of our own.
  width = S.frame_width;
  height = S.frame_height;
  S.frame.Ensure(width, height, 0, true);
  DrawFrame(S, width, height, S.frame.fbo, false);
  ReadBack(S.frame.fbo, width, height, rgba);
  return true;
}

bool Renderer::DrawView(Camera& camera, int width, int height, std::vector<uint8_t>& rgba) {
  if (!st || width <= 0 || height <= 0) return false;
  State& S = *st;
  // A picture of its own for this one draw (its GL copy goes with the next frame's collection), and
  // for the draw the camera is one with a target: it sees at the picture's aspect.
  auto view = OffscreenTarget::Create(width, height);
  width = view->width();
  height = view->height();
  S.gpu.Collect();
  S.batch.Gather();
  GpuTarget& t = S.gpu.Target(view->texture_id());
  t.Ensure(width, height, 0, true);
  std::shared_ptr<OffscreenTarget> own = std::exchange(camera.target, view);
  DrawCamera(S, camera, t.fbo, ViewportOf(camera, width, height), true);
  camera.target = std::move(own);
  ReadBack(t.fbo, width, height, rgba);
  return true;
}

bool Renderer::software() { return st && st->device.software; }

const RenderStats& Renderer::stats() {
  static const RenderStats none;
  return st ? st->stats : none;
}

}  // namespace engine
