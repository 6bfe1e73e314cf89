/*
 * Picks the cameras to draw and converts points between world, viewport and screen. Both
 * directions build on pixel_rect and aspect, so a change to the viewport reaches the matrices,
 * points and rays alike. ViewportPoint goes through the matrices, while WorldPointAt undoes it
 * directly from the field of view; the two must stay in step.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathF.h"
#include "engine/host/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("clear", &Camera::clear)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("target", &Camera::target);
}

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cams;
  for (Camera* c : World::FindAll<Camera>())
    if (c->enabled()) cams.push_back(c);
  // Texture cameras come first whatever their depth, so a screen camera can show their result in
  // the same frame. The stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->target != nullptr, tb = b->target != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return cams;
}

Camera* Camera::Main() {
  Camera* fallback = nullptr;
  for (Camera* c : World::FindAll<Camera>()) {
    if (!c->enabled()) continue;
    if (c->scene_object()->HasTag("MainCamera")) return c;
    // A camera with a target is never the fallback; only the tag can make it the main one.
    if (!fallback && !c->target) fallback = c;
  }
  return fallback;
}

glm::ivec2 Camera::target_size() const {
  if (target) return {target->width(), target->height()};
  // At least 1 pixel each way, so a screen without a size yet gives no zero extent.
  return {std::max(1, Screen::width()), std::max(1, Screen::height())};
}

glm::vec4 Camera::pixel_rect() const {
  glm::vec2 size(target_size());
  glm::vec4 r = glm::clamp(rect, glm::vec4(0.f), glm::vec4(1.f));
  // The size is cut at the target's edge: x 0.75 and width 0.5 on 800 pixels start at 600 and keep
  // 200.
  return {r.x * size.x, r.y * size.y, std::min(r.z, 1.f - r.x) * size.x, std::min(r.w, 1.f - r.y) * size.y};
}

float Camera::aspect() const {
  glm::vec4 px = pixel_rect();
  return px.w > 0.f ? px.z / px.w : 1.f;
}

glm::mat4 Camera::view_matrix() const {
  glm::mat4 camera_to_world = glm::translate(glm::mat4(1.f), transform()->position()) * glm::mat4_cast(transform()->rotation());
  // The camera looks along its own +z but GL looks down -z, so z is flipped after the inverse.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(camera_to_world);
}

glm::mat4 Camera::projection_matrix() const {
  float near_plane = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, as equal planes would divide by zero in the projection.
  float far_plane = std::max(farClipPlane, near_plane + 1e-3f);
  return glm::perspective(Clamp(fieldOfView, 1.f, 179.f) * kDeg2Rad, aspect(), near_plane, far_plane);
}

glm::vec3 Camera::ViewportPoint(const glm::vec3& world) const {
  glm::vec4 clip = projection_matrix() * view_matrix() * glm::vec4(world, 1.f);
  // Signed distance along the view: negative behind the camera, where x and y come out mirrored,
  // so check z before using them.
  float dist = glm::dot(world - transform()->position(), transform()->forward());
  // A point in the camera's own plane has no projection; the centre is returned instead of
  // dividing by zero.
  if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, dist};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, dist};
}

glm::vec3 Camera::ScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = ViewportPoint(world);
  glm::vec4 px = pixel_rect();
  return {px.x + v.x * px.z, px.y + v.y * px.w, v.z};
}

glm::vec3 Camera::WorldPointAt(const glm::vec3& viewport) const {
  float t = std::tan(Clamp(fieldOfView, 1.f, 179.f) * kDeg2Rad * 0.5f);
  // The point at depth 1, then scaled by the depth: with 90 degrees and aspect 1, viewport (1,
  // 0.5, 10) gives local (10, 0, 10).
  glm::vec3 local((viewport.x * 2.f - 1.f) * t * aspect(), (viewport.y * 2.f - 1.f) * t, 1.f);
  return transform()->position() + transform()->rotation() * (local * viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec4 px = pixel_rect();
  return WorldPointAt(
      {(screen.x - px.x) / std::max(px.z, 1.f), (screen.y - px.y) / std::max(px.w, 1.f), screen.z});
}

Ray Camera::ViewportRay(const glm::vec2& viewport) const {
  glm::vec3 on_near = WorldPointAt({viewport, nearClipPlane});
  glm::vec3 dir = on_near - transform()->position();
  // With nearClipPlane at 0 the point falls on the camera itself and has no direction, so forward
  // is used.
  return {on_near, glm::length(dir) > 0.f ? glm::normalize(dir) : transform()->forward()};
}

Ray Camera::ScreenRay(const glm::vec2& screen) const {
  glm::vec4 px = pixel_rect();
  return ViewportRay({(screen.x - px.x) / std::max(px.z, 1.f), (screen.y - px.y) / std::max(px.w, 1.f)});
}

}  // namespace engine
