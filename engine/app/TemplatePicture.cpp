/*
 * Draws templates into PNG files with a transparent background. Run opens one window at a multiple
 * of the picture size and passes each job to Draw, which clones the template into a fresh scene,
 * adds a light and a camera, and has Aim fit the view to the drawn bounds. Draw then reads four
 * frames, with and without the object over black and over white, and Compose works out coverage
 * and colour from their differences while averaging down to the final size. Everything lives in
 * the current context, which is reset before the window goes.
 */
#include "engine/app/TemplatePicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/TemplateLibrary.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/host/Screen.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kFieldOfView = 30.f;
/// Share of the picture's half-width left free around the object.
constexpr float kMargin = 0.08f;

struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
};

// Averaging and blending are only right on linear light, so samples are decoded with a 2.2 power
// curve and encoded again at the end. A linear 0.5 is stored as 186.
float Linear(uint8_t v) { return std::pow(v / 255.f, 2.2f); }
uint8_t Encoded(float v) { return uint8_t(std::lround(std::pow(Clamp(v, 0.f, 1.f), 1.f / 2.2f) * 255.f)); }

/// The box around every enabled renderer of active objects in `root`'s subtree; false when there is none.
bool DrawnBounds(SceneObject& root, Bounds& out) {
  bool any = false;
  glm::vec3 lo(0.f), hi(0.f);
  for (Model* r : root.GetAllInChildren<Model>()) {
    if (!r->enabled()) continue;
    const Bounds b = r->bounds();
    // The first box is taken as it is; merging it with the zero start values would stretch the
    // result to the origin.
    lo = any ? glm::min(lo, b.min()) : b.min();
    hi = any ? glm::max(hi, b.max()) : b.max();
    any = true;
  }
  out = Bounds::FromMinMax(lo, hi);
  return any;
}

/// Places the camera along `view` (its rotation) so that every corner of `b` is in the picture.
void Aim(Camera& camera, const glm::quat& view, const Bounds& b) {
  // How far from the view axis a point may lie per unit of depth: tan 15° times 0.92, about 0.247.
  const float reach = std::tan(glm::radians(kFieldOfView) * 0.5f) * (1.f - kMargin);
  const glm::vec3 right = view * glm::vec3(1, 0, 0), up = view * glm::vec3(0, 1, 0), forward = view * glm::vec3(0, 0, 1);
  float distance = 0.f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const glm::vec3 d = corner - b.center;
    const float across = std::max(std::abs(glm::dot(d, right)), std::abs(glm::dot(d, up)));
    // A corner is in view when across is at most reach times its depth, which is distance plus its
    // offset along forward. Solved for distance, a corner 1 unit to the side and 1 unit nearer the
    // camera needs 1 / 0.247 + 1, about 5.06. The largest need of the eight corners wins.
    distance = std::max(distance, across / reach - glm::dot(d, forward));
  }
  // Keeps the camera off the object when the box has shrunk to a point.
  distance = std::max(distance, 0.05f);
  const float depth = glm::length(b.extents);
  camera.transform()->SetPositionAndRotation(b.center - forward * distance, view);
  // The half diagonal bounds the object's depth from any angle, so the near plane sits halfway to
  // its closest possible point, but never below 0.01, and the far plane lies beyond its back.
  camera.nearClipPlane = std::max(0.01f, (distance - depth) * 0.5f);
  camera.farClipPlane = distance + depth * 2.f + 1.f;
}

bool Read(Frame& f) { return Renderer::ReadFrame(f.rgba, f.width, f.height); }

/// The object's coverage and colour from the same view over black and over white, with the bare
/// backgrounds of both, averaged down by `k` along each side in linear light.
std::vector<uint8_t> Compose(const Frame& black, const Frame& white, const Frame& bare_black, const Frame& bare_white,
                             int k) {
  const int w = black.width / k, h = black.height / k;
  std::vector<uint8_t> out(size_t(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec3 colour(0.f);  // premultiplied
      float alpha = 0.f;
      for (int sy = 0; sy < k; ++sy)
        for (int sx = 0; sx < k; ++sx) {
          // Start of the four bytes of sample (sx, sy) inside the k by k block that makes up
          // output pixel (x, y).
          const size_t i = (size_t(y * k + sy) * black.width + size_t(x * k + sx)) * 4;
          float cover = 0.f;
          glm::vec3 over_black, bare;
          for (int c = 0; c < 3; ++c) {
            const float bb = Linear(bare_black.rgba[i + c]), bw = Linear(bare_white.rgba[i + c]);
            const float pb = Linear(black.rgba[i + c]), pw = Linear(white.rgba[i + c]);
            // What is left of the difference between the backgrounds is what shines through: if
            // bare black and white are 0 and 1 and the object's readings differ by 0.25, the
            // channel is 0.75 covered. Where the backgrounds hardly differ the division would blow
            // up, so the channel counts as fully covered.
            cover += 1.f - (bw - bb > 1e-3f ? (pw - pb) / (bw - bb) : 0.f);
            over_black[c] = pb;
            bare[c] = bb;
          }
          // Over black the pixel is a·C + (1 − a)·B, so the premultiplied colour a·C is that less (1 − a)·B.
          const float a = Clamp(cover / 3.f, 0.f, 1.f);
          // Rounding in the 8-bit readings can push the difference slightly below zero, hence the
          // floor.
          colour += glm::max(over_black - (1.f - a) * bare, glm::vec3(0.f));
          alpha += a;
        }
      const float n = float(k * k);
      alpha /= n;
      colour /= n;
      uint8_t* p = &out[(size_t(y) * w + x) * 4];
      // PNG stores colour that is not premultiplied, so the averaged alpha is divided out. Pixels
      // without coverage keep the zeros they started with, which also avoids dividing by zero.
      if (alpha > 0.f)
        for (int c = 0; c < 3; ++c) p[c] = Encoded(colour[c] / alpha);
      p[3] = uint8_t(std::lround(alpha * 255.f));
    }
  return out;
}

bool Draw(Backend& backend, const TemplatePicture::Job& job, int width, int height) {
  const auto& [name, path] = job;
  SceneObject* original = TemplateLibrary::Load(name);
  if (!original) return false;  // logged by the library
  World::ReplaceActive(std::make_unique<Scene>("TemplatePicture", true));
  SceneLightingValues& look = SceneLighting::Get();
  // Starts from default lighting, so no picture depends on what an earlier job or scene had set.
  look = SceneLightingValues{};
  look.fog = false;
  look.sunDisc = false;
  look.ambientIntensity = 0.8f;
  Time::SetScale(0);  // nothing moves between the draws

  // A clone is drawn because it gets hidden below, and the library's cached template must stay as
  // loaded.
  SceneObject* copy = World::Clone(*original, glm::vec3(0.f), glm::quat(1, 0, 0, 0));
  Bounds bounds;
  if (!DrawnBounds(*copy, bounds)) {
    Log::Error("template \"" + name + "\" has nothing to draw");
    return false;
  }
  Scene& scene = World::Active();
  auto* sun = scene.CreateObject("Sun")->Add<Light>();
  sun->transform()->SetRotation(Euler({50.f, -30.f, 0.f}));
  sun->intensity = 1.15f;
  auto* camera = scene.CreateObject("Camera")->Add<Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->clear = CameraClear::SolidColor;
  Aim(*camera, Euler({TemplatePicture::kPitch, TemplatePicture::kYaw, 0.f}), bounds);

  backend.RenderAndPresent();
  Frame black, white, bare_black, bare_white;
  camera->backgroundColor = {0, 0, 0, 1};
  // The camera and light stay fixed through all four readings, so a pixel differs only by
  // background and object. After the first failure the remaining readings are skipped.
  bool ok = Read(black);
  camera->backgroundColor = {1, 1, 1, 1};
  ok = ok && Read(white);
  copy->SetActive(false);
  ok = ok && Read(bare_white);
  camera->backgroundColor = {0, 0, 0, 1};
  ok = ok && Read(bare_black);
  const int k = TemplatePicture::kSupersample;
  // Compose shrinks by exactly k, so a window of another size would give a picture of the wrong
  // dimensions.
  if (!ok || black.width != width * k || black.height != height * k) {
    Log::Error("template \"" + name + "\": the window did not draw at " + std::to_string(width * k) + " x " +
               std::to_string(height * k) + " pixels");
    return false;
  }
  if (!WritePng(path, width, height, Compose(black, white, bare_black, bare_white, k))) return false;
  Log::Info("picture of \"" + name + "\" written to " + path);
  return true;
}

}  // namespace

int TemplatePicture::Run(const std::vector<Job>& jobs, int width, int height) {
  Screen::SetSize(width * kSupersample, height * kSupersample);
  std::unique_ptr<Backend> backend = CreateWindowBackend();
  BackendOptions options;
  options.width = width * kSupersample;
  options.height = height * kSupersample;
  options.title = "template pictures";
  if (!backend || !backend->Open(options)) {
    Log::Error("template pictures need a window (SDL_VIDEODRIVER=offscreen draws without a display)");
    return 1;
  }
  int failed = 0;
  // A failed job is counted and the others still run; one failure is enough for exit code 1.
  for (const Job& job : jobs)
    if (!Draw(*backend, job, width, height)) ++failed;
  EngineContext::Current().Reset();  // the copies go while the GL context lives
  return failed ? 1 : 0;
}

}  // namespace engine
