#pragma once
// A perspective camera. Every enabled camera on an active object draws, in increasing `depth`;
// cameras with a target texture draw into it (before the screen), the others into their viewport
// rectangle of the screen. Projection helpers work without a renderer.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a camera clears to before drawing.
enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClear, "Skybox", "SolidColor", "Depth", "Nothing")

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  static void Reflect(Reflector<Camera>& r);

  /// Vertical field of view, degrees.
  float fieldOfView = 60.f;
  /// Distances of the near and far clipping planes, metres.
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000.f;
  /// Viewport as x, y, width, height in 0..1 of the target, origin bottom left.
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};
  CameraClear clear = CameraClear::Skybox;
  /// Clear colour for SolidColor, sRGB; fog fades to it too.
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  /// Drawing order: lower first, higher on top.
  float depth = 0.f;
  /// Bit i set: objects on layer i are drawn.
  int cullingMask = -1;
  /// Draws into this texture instead of the screen when set.
  std::shared_ptr<OffscreenTarget> target;

  /// The first enabled camera tagged "MainCamera", else the first enabled screen camera; null if none.
  static Camera* Main();
  /// Every enabled camera on an active object, in drawing order (targets first, then by depth).
  static std::vector<Camera*> All();

  /// Size in pixels of what the camera draws into (the target texture or the screen).
  glm::ivec2 target_size() const;
  /// The viewport in target pixels: x, y, width, height.
  glm::vec4 pixel_rect() const;
  /// Width over height of the viewport.
  float aspect() const;
  /// World to GL eye space (x right, y up, looking down -z).
  glm::mat4 view_matrix() const;
  /// GL projection for the viewport's aspect.
  glm::mat4 projection_matrix() const;

  /// Screen pixels (origin bottom left) and, in z, metres in front of the camera.
  glm::vec3 ScreenPoint(const glm::vec3& world) const;
  /// The world point at screen pixel (x, y) and z metres in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// Viewport coordinates 0..1 (origin bottom left) and z in metres.
  glm::vec3 ViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldPointAt(const glm::vec3& viewport) const;
  /// A ray from the near plane through a screen pixel.
  Ray ScreenRay(const glm::vec2& screen) const;
  Ray ViewportRay(const glm::vec2& viewport) const;
};

}  // namespace engine
