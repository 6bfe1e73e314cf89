#pragma once
// The on-screen look pad: the pointer movement of the most recent drag, held for at most two more
// frames when the finger stops.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class TouchPad : public engine::Component,
                 public engine::PointerPressHandler,
                 public engine::DragReadyHandler,
                 public engine::DragHandler,
                 public engine::PointerReleaseHandler {
  ENGINE_COMPONENT(TouchPad)
 public:
  static void Reflect(engine::Reflector<TouchPad>& r);

  /// The movement of the most recent drag event, pixels.
  float x = 0, y = 0;
  /// A pointer is down on the pad.
  bool drag = false;
  /// The frame count at the most recent drag event.
  long lastDragFrameNumber = 0;

  /// (x, y) while the last drag event still counts, zero once two frames have passed without one;
  /// the same for every reader in a frame, whether it updates before or after the pad.
  glm::vec2 delta() const;

  void OnFrame() override;

  void OnPointerPressed(engine::PointerEvent& e) override { PointerDown(e.delta); }
  void OnDragReady(engine::PointerEvent& e) override { e.useDragThreshold = false; }
  void OnDragged(engine::PointerEvent& e) override { Drag(e.delta); }
  void OnPointerReleased(engine::PointerEvent&) override { PointerUp(); }

  void PointerDown(glm::vec2 delta);
  void Drag(glm::vec2 delta);
  void PointerUp();
};

}  // namespace game
