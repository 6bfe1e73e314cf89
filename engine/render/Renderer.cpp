#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneLighting.h"
#include "engine/host/Host.h"
#include "engine/render/internal/ContactShade.h"
#include "engine/render/internal/DeviceLimits.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/LitPrograms.h"
#include "engine/render/internal/OverlayPasses.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/ShadowMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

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
  gl::ContactShade contact;
  GlProgram shadow, sky, sky_dome, bloom, occlusion;
  /// The post-process pass by its defines (edge filter, bloom), built on first use.
  std::map<int, std::unique_ptr<GlProgram>> post;
  GLuint empty_vao = 0, dome_vao = 0, dome_vbo = 0, dome_ibo = 0;
  GLsizei dome_indices = 0;
  bool bloom_tried = false, occlusion_tried = false;
  /// False once the occlusion pass failed to build.
  bool occlusion_ok = true;
  /// The scene when multisampled, scaled or post-processed (and its resolved copy); bloom's two
  /// quarter-size buffers; the frame read back for screenshots.
  GpuTarget scene, resolve, bloom_a, bloom_b, ao, frame;
  /// The scene's depth as a texture, for screen-space occlusion.
  GLuint depth_copy = 0, depth_copy_fbo = 0;
  int depth_copy_w = 0, depth_copy_h = 0;
  /// Near, far, tan(half the vertical field of view), aspect of the last camera drawn to the screen.
  glm::vec4 screen_view{0.1f, 1000.f, 0.58f, 1.78f};
  ShadowMap shadows;
  RenderStats stats;
  /// Size of the last frame drawn into the window (0 before the first).
  int frame_width = 0, frame_height = 0;
};

// Null until Initialise has fully succeeded and again after Shutdown; the public calls test it
// first.
std::unique_ptr<State> st;

Renderer::GroundProbe& Probe() {
  static Renderer::GroundProbe probe;
  return probe;
}

/// The world draws into depths kHandDepth..1, the hand-held models in front of all of it.
constexpr float kHandDepth = 0.03f;

void DepthRange(float near_depth, float far_depth) {
#ifdef __EMSCRIPTEN__
  glDepthRangef(near_depth, far_depth);
#else
  glDepthRange(near_depth, far_depth);
#endif
}

/// The sky dome of the software variant: rings of directions from below the horizon to the
/// zenith, drawn as triangles.
void BuildDome(State& S) {
  constexpr int kSegments = 96, kRings = 24;
  std::vector<glm::vec3> dirs;
  std::vector<uint32_t> indices;
  for (int r = 0; r <= kRings; ++r) {
    // Rings closer together near the horizon, where the haze and the clouds change fastest.
    const float t = float(r) / kRings;
    const float elevation = glm::radians(-20.f + 110.f * t * t);
    for (int k = 0; k <= kSegments; ++k) {
      const float a = glm::two_pi<float>() * float(k) / kSegments;
      dirs.emplace_back(std::cos(elevation) * std::cos(a), std::sin(elevation), std::cos(elevation) * std::sin(a));
    }
  }
  for (int r = 0; r < kRings; ++r)
    for (int k = 0; k < kSegments; ++k) {
      const uint32_t i = uint32_t(r * (kSegments + 1) + k), j = i + kSegments + 1;
      indices.insert(indices.end(), {i, j, i + 1, i + 1, j, j + 1});
    }
  glGenVertexArrays(1, &S.dome_vao);
  glBindVertexArray(S.dome_vao);
  glGenBuffers(1, &S.dome_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, S.dome_vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dirs.size() * sizeof(glm::vec3)), dirs.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glGenBuffers(1, &S.dome_ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, S.dome_ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  S.dome_indices = GLsizei(indices.size());
}

GlProgram* PostProgram(State& S, bool edge_filter, bool occlusion, bool bloom) {
  const int key = (edge_filter ? 1 : 0) | (bloom ? 2 : 0) | (occlusion ? 4 : 0);
  auto it = S.post.find(key);
  if (it == S.post.end()) {
    auto p = std::make_unique<GlProgram>();
    const int antialias = edge_filter ? (S.device.software ? 2 : 1) : 0;
    const std::string defines = Str("#define ANTIALIAS ", antialias, "\n#define BLOOM ", bloom ? 1 : 0,
                                    "\n#define OCCLUSION ", occlusion ? 1 : 0, "\n");
    if (!p->Build("post", gl::kPostVertex, gl::kPostFragment, false, S.gles, defines)) p.reset();
    it = S.post.emplace(key, std::move(p)).first;
  }
  return it->second.get();
}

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
  bool software = false;
};

/// Copies the scene's depth (multisampled or not) into a texture of its size.
void CopyDepth(State& S, GLuint from_fbo, int w, int h) {
  if (!S.depth_copy || S.depth_copy_w != w || S.depth_copy_h != h) {
    if (!S.depth_copy) glGenTextures(1, &S.depth_copy);
    glBindTexture(GL_TEXTURE_2D, S.depth_copy);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!S.depth_copy_fbo) glGenFramebuffers(1, &S.depth_copy_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, S.depth_copy_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, S.depth_copy, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    S.depth_copy_w = w;
    S.depth_copy_h = h;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, S.depth_copy_fbo);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

/// Draws the groups of one pass with the lit program in use.
void DrawGroups(State& S, GlProgram& lit, gl::DrawPass pass) {
  for (const gl::DrawGroup& g : S.batch.groups()) {
    if (g.pass != pass) continue;
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, g.normal_map);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    lit.Set("u_tileMetres", g.tile_metres);
    lit.Set("u_reliefStrength", g.relief);
    glBindVertexArray(g.mesh->vao);
    S.batch.BindInstances(g);
    glDrawElementsInstanced(GL_TRIANGLES, g.mesh->index_count, GL_UNSIGNED_INT, nullptr, g.count);
    S.stats.drawCalls++;
    S.stats.instances += g.count;
    S.stats.triangles += long(g.mesh->index_count / 3) * g.count;
  }
}

bool HasPass(const State& S, gl::DrawPass pass) {
  for (const gl::DrawGroup& g : S.batch.groups())
    if (g.pass == pass) return true;
  return false;
}

void SetLitUniforms(GlProgram& lit, const LitView& v, const ShadowMap& sh) {
  const SceneLightingValues& rs = SceneLighting::Get();
  SetSceneUniforms(lit, v.to_sun, v.sun_color);
  lit.Set("u_viewProj", v.view_proj);
  lit.Set("u_cameraPos", v.camera_pos);
  lit.Set("u_ambientSky", Linear(rs.ambientSkyColor) * rs.ambientIntensity);
  lit.Set("u_ambientGround", Linear(rs.ambientGroundColor) * rs.ambientIntensity);
  lit.Set("u_fogDensity", rs.fog ? std::max(rs.fogDensity, 0.f) : 0.f);
  lit.Set("u_fogToSky", v.fog_to_sky ? 1 : 0);
  // The software variant fogs towards one colour: the horizon's, when the sky is behind.
  lit.Set("u_fogColor", v.fog_to_sky && v.software ? Linear(rs.horizonColor) : Linear(v.background));
  lit.Set("u_albedo", 0);
  lit.Set("u_shadowMap", 1);
  lit.Set("u_normalMap", 2);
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
  // glClear obeys the scissor box and the depth mask, so both are opened up first; settings left
  // by an earlier camera would otherwise limit the clear.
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
  lv.software = S.device.software;
  if (fbo == S.scene.fbo)
    S.screen_view = {std::max(cam.nearClipPlane, 1e-4f), std::max(cam.farClipPlane, cam.nearClipPlane + 1e-3f),
                     std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.f, 179.f)) * 0.5f), cam.aspect()};

  DepthRange(kHandDepth, 1.f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view flips z, so outward faces turn clockwise on screen
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, S.shadows.texture());
  glActiveTexture(GL_TEXTURE0);
  gl::LitVariant variant{taps, S.device.software, false};
  GlProgram& lit = S.lit.Get(variant);
  lit.Use();
  SetLitUniforms(lit, lv, S.shadows);
  DrawGroups(S, lit, gl::DrawPass::Opaque);
  glDisable(GL_CULL_FACE);

  if (!applied.ambient_occlusion) {
    S.stats.drawCalls += S.contact.Draw(lv.view_proj);
    S.stats.contactDiscs += S.contact.discs();
  }

  if (cam.clear == CameraClear::Skybox) {
    const SceneLightingValues& rs = SceneLighting::Get();
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    GlProgram& sky = S.device.software ? S.sky_dome : S.sky;
    sky.Use();
    SetSceneUniforms(sky, lv.to_sun, lv.sun_color);
    sky.Set("u_sunDisc", rs.sunDisc && sun ? 1.f : 0.f);
    sky.Set("u_time", float(std::fmod(Time::elapsed(), 3600.0)));
    if (S.device.software) {
      glm::mat4 rotation = view;
      rotation[3] = glm::vec4(0.f, 0.f, 0.f, 1.f);
      sky.Set("u_viewRotProj", proj * rotation);
      glBindVertexArray(S.dome_vao);
      glDrawElements(GL_TRIANGLES, S.dome_indices, GL_UNSIGNED_INT, nullptr);
    } else {
      sky.Set("u_invViewProj", glm::inverse(lv.view_proj));
      glBindVertexArray(S.empty_vao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    S.stats.drawCalls++;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }

  if (HasPass(S, gl::DrawPass::Transparent)) {
    // Glass: blended over the world, lit on both faces, without writing depth.
    GlProgram& glass = S.lit.Get({taps, S.device.software, true});
    glass.Use();
    SetLitUniforms(glass, lv, S.shadows);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    DrawGroups(S, glass, gl::DrawPass::Transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  S.stats.drawCalls += S.particles.Draw(view, proj, cam.cullingMask, SceneLighting::Get().exposure);

  if (HasPass(S, gl::DrawPass::Hand)) {
    // The hand-held models: in front of the whole world, with a near plane of their own.
    DepthRange(0.f, kHandDepth);
    LitView hv = lv;
    const float fov = glm::radians(std::clamp(cam.fieldOfView, 1.f, 179.f));
    hv.view_proj = glm::perspective(fov, cam.aspect(), 0.02f, 20.f) * view;
    glEnable(GL_CULL_FACE);
    lit.Use();
    SetLitUniforms(lit, hv, S.shadows);
    DrawGroups(S, lit, gl::DrawPass::Hand);
    glDisable(GL_CULL_FACE);
  }
  DepthRange(0.f, 1.f);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  S.stats.cameras++;
}

// Turns a camera's fractional rectangle into pixels and cuts it at the right and top edges. At 800
// by 600, (0.5, 0, 1, 1) gives x = 400 and width min(1, 0.5) * 800 = 400. A width or height that
// rounds to 0 becomes 1.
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

  // Without multisampling, scaling or post-processing the cameras draw straight into the output,
  // and the interface follows in the same pass; otherwise into a buffer of the scene's size,
  // copied over or post-processed on the way.
  GlProgram* post = applied.edge_filter || applied.bloom || applied.ambient_occlusion
                        ? PostProgram(S, applied.edge_filter, applied.ambient_occlusion && S.occlusion_ok, applied.bloom)
                        : nullptr;
  S.stats.postProcess = post != nullptr;
  S.stats.edgeFilter = post && applied.edge_filter;
  S.stats.bloom = post && applied.bloom;
  S.stats.ambientOcclusion = post && applied.ambient_occlusion;
  const bool direct = samples == 0 && sw == width && sh == height && !post;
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
  S.contact.Gather(S.batch.items(), Probe());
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
    GLuint scene_colour_fbo = S.scene.fbo, scene_colour = S.scene.color;
    if (samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, S.scene.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, S.resolve.fbo);
      glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      scene_colour_fbo = S.resolve.fbo;
      scene_colour = S.resolve.color;
    }
    if (post) {
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glDisable(GL_SCISSOR_TEST);
      glDepthMask(GL_FALSE);
      glBindVertexArray(S.empty_vao);
      glActiveTexture(GL_TEXTURE0);
      if (applied.ambient_occlusion && !S.occlusion_tried) {
        S.occlusion_tried = true;
        if (!S.occlusion.Build("occlusion", gl::kPostVertex, gl::kOcclusionFragment, false, S.gles)) {
          Log::Error("screen-space occlusion is off");
          S.occlusion_ok = false;
        }
      }
      const bool occlusion = applied.ambient_occlusion && S.occlusion.id();
      if (occlusion) {
        CopyDepth(S, S.scene.fbo, sw, sh);
        S.ao.Ensure(sw, sh, 0, false);
        glBindFramebuffer(GL_FRAMEBUFFER, S.ao.fbo);
        glViewport(0, 0, sw, sh);
        glBindTexture(GL_TEXTURE_2D, S.depth_copy);
        S.occlusion.Use();
        S.occlusion.Set("u_depth", 0);
        S.occlusion.Set("u_view", S.screen_view);
        S.occlusion.Set("u_worldDepth", kHandDepth);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        S.stats.drawCalls++;
      } else {
        S.ao.Release();
      }
      if (applied.bloom && !S.bloom_tried) {
        S.bloom_tried = true;
        if (!S.bloom.Build("bloom", gl::kPostVertex, gl::kBloomFragment, false, S.gles)) Log::Error("bloom is off");
      }
      if (applied.bloom && S.bloom.id()) {
        // The bright parts at a quarter of the size, blurred across, then down.
        const int bw = std::max(1, sw / 4), bh = std::max(1, sh / 4);
        S.bloom_a.Ensure(bw, bh, 0, false);
        S.bloom_b.Ensure(bw, bh, 0, false);
        S.bloom.Use();
        S.bloom.Set("u_source", 0);
        const struct {
          GpuTarget* into;
          GLuint from;
          glm::vec2 texel, step;
        } passes[] = {{&S.bloom_a, scene_colour, glm::vec2(1.f / float(sw), 1.f / float(sh)), glm::vec2(0.f)},
                      {&S.bloom_b, S.bloom_a.color, glm::vec2(1.f / float(bw), 1.f / float(bh)), glm::vec2(1.f, 0.f)},
                      {&S.bloom_a, S.bloom_b.color, glm::vec2(1.f / float(bw), 1.f / float(bh)), glm::vec2(0.f, 1.f)}};
        for (const auto& pass : passes) {
          glBindFramebuffer(GL_FRAMEBUFFER, pass.into->fbo);
          glViewport(0, 0, bw, bh);
          glBindTexture(GL_TEXTURE_2D, pass.from);
          S.bloom.Set("u_texel", pass.texel);
          S.bloom.Set("u_step", pass.step);
          glDrawArrays(GL_TRIANGLES, 0, 3);
          S.stats.drawCalls++;
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, S.bloom_a.color);
        glActiveTexture(GL_TEXTURE0);
      } else {
        S.bloom_a.Release();
        S.bloom_b.Release();
      }
      glBindFramebuffer(GL_FRAMEBUFFER, out_fbo);
      glViewport(0, 0, width, height);
      glBindTexture(GL_TEXTURE_2D, scene_colour);
      post->Use();
      post->Set("u_scene", 0);
      post->Set("u_bloom", 1);
      post->Set("u_bloomStrength", 0.5f);
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, occlusion ? S.ao.color : 0);
      glActiveTexture(GL_TEXTURE0);
      post->Set("u_occlusion", 2);
      post->Set("u_texel", glm::vec2(1.f / float(sw), 1.f / float(sh)));
      glDrawArrays(GL_TRIANGLES, 0, 3);
      S.stats.drawCalls++;
      glBindVertexArray(0);
      glDepthMask(GL_TRUE);
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_colour_fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out_fbo);
      glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sw == width ? GL_NEAREST : GL_LINEAR);
    }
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
  if (s->device.software && std::getenv("SANDBOX_HARDWARE_PATHS")) {
    // For pictures and tests of what graphics hardware draws: slow on a CPU rasterizer.
    Log::Info("SANDBOX_HARDWARE_PATHS: drawing as on graphics hardware");
    s->device.software = false;
  }
  if (s->device.software) {
    // Software rasterizers slow to seconds a frame with multisampling when a big surface comes
    // close to the camera (a tumbling player's view of the ground), and anisotropic filtering of
    // the ground alone took two thirds of a frame: their frames go without both.
    Log::Info(Str("software renderer: multisampling and anisotropic filtering off, shadows at most ",
                  gl::kSoftwareShadowResolution, " texels with ", gl::kSoftwareShadowTaps, " filter taps"));
  }
  s->gpu.Init(Host::DataFolder() + "/cache/textures", s->device.software);
  s->device.max_anisotropy = s->gpu.max_anisotropy;
  const int taps = gl::ApplyLimits(s->device, GraphicsQuality::current()).shadow_taps;
  // Only what the first frame of most scenes draws is built here; the other lit variants and the
  // post-process passes are built when a frame first needs them.
  GlProgram& sky = s->device.software ? s->sky_dome : s->sky;
  const bool sky_ok = s->device.software
                          ? sky.Build("sky dome", gl::kSkyDomeVertex, gl::kSkyDomeFragment, true, gles)
                          : sky.Build("sky", gl::kSkyVertex, gl::kSkyFragment, true, gles);
  bool ok = s->lit.Init(gles, {taps, s->device.software, false}) &&
            s->shadow.Build("shadow", gl::kShadowVertex, gl::kShadowFragment, false, gles) && sky_ok &&
            s->particles.Init(gles) &&
            s->contact.Init(gles) && s->ui.Init(gles);
  if (!ok) {
    Log::Error("the renderer cannot start: its shaders do not build");
    s->gpu.ReleaseAll();
    return false;
  }
  glGenVertexArrays(1, &s->empty_vao);
  if (s->device.software) BuildDome(*s);
  s->shadows.Ensure(16);  // a depth texture to bind before the first shadowed frame
  st = std::move(s);
  Log::Info(Str("renderer: ", renderer_name, ", GL ",
                reinterpret_cast<const char*>(glGetString(GL_VERSION))));
  return true;
}

bool Renderer::initialised() { return st != nullptr; }

void Renderer::SetGroundProbe(GroundProbe probe) { Probe() = std::move(probe); }

void Renderer::Shutdown() {
  if (!st) return;
  State& S = *st;
  S.batch.Release();
  S.particles.Release();
  S.contact.Release();
  S.post.clear();
  S.bloom_a.Release();
  S.bloom_b.Release();
  S.ao.Release();
  if (S.depth_copy) glDeleteTextures(1, &S.depth_copy);
  if (S.depth_copy_fbo) glDeleteFramebuffers(1, &S.depth_copy_fbo);
  if (S.dome_vao) glDeleteVertexArrays(1, &S.dome_vao);
  if (S.dome_vbo) glDeleteBuffers(1, &S.dome_vbo);
  if (S.dome_ibo) glDeleteBuffers(1, &S.dome_ibo);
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
  // Empty sizes, as a minimised window may report, are skipped and leave the remembered frame size
  // alone.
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
  // Callers get a reference, so there must be an object to refer to even when the renderer is not
  // running.
  static const RenderStats none;
  return st ? st->stats : none;
}

}  // namespace engine
