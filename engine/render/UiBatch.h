#pragma once
// Screen-space quads for the interface toolkit: coloured or textured rectangles and text glyphs,
// drawn after every camera, in the order they were submitted (submit in hierarchy order).
//
// Use:
//   TextureId atlas = TextureStore::CreateFromAlpha(w, h, coverage);   // once, e.g. a font atlas
//   UiQuad q;
//   q.rect = {x, y, width, height};        // screen pixels, origin bottom left, y up (as Input)
//   q.uv = {u0, v0, u1, v1};               // (0, 0) bottom left of the picture, see TextureStore.h
//   q.color = {1, 1, 1, 0.8f};             // sRGB, multiplies the texture; alpha blends
//   q.texture = atlas;                     // 0: plain colour; OffscreenTarget::texture_id() for a camera's
//   picture q.clip = {cx, cy, cw, ch};             // pixels, same origin; leave the default for no clipping
//   UiBatch::Submit(q);
//
// Submit during the frame (OnFrame, OnLateFrame or an EngineSystem's LateFrame); the renderer draws
// the list when it presents the frame, and the list is emptied when the next frame begins, so
// headless runs never collect quads. Consecutive quads with the same texture and clip rectangle
// are drawn in one call.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/TextureStore.h"

namespace engine {

struct UiQuad {
  /// x, y, width, height in screen pixels, origin bottom left.
  glm::vec4 rect{0.f};
  /// u0, v0 (bottom left corner), u1, v1 (top right corner).
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
  /// sRGB colour and alpha, multiplying the texture.
  glm::vec4 color{1.f};
  TextureId texture = 0;
  /// Pixels outside x, y, width, height are not drawn; a negative width means no clipping.
  glm::vec4 clip{0.f, 0.f, -1.f, -1.f};
  /// Turn about the rectangle's centre, degrees, counter-clockwise on screen.
  float rotation = 0.f;
};

class UiBatch {
 public:
  static void Submit(const UiQuad& quad);
  /// The quads submitted this frame, in order.
  static const std::vector<UiQuad>& Pending();
  /// Empties the list (the frame start does this).
  static void Clear();
};

}  // namespace engine
