#pragma once
// The on-screen movement stick: a direction from the knob's offset from its rest point. A floating
// stick's rest point jumps to where the finger comes down.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class Joystick : public engine::Component,
                 public engine::PointerPressHandler,
                 public engine::DragReadyHandler,
                 public engine::DragHandler,
                 public engine::PointerReleaseHandler {
  ENGINE_COMPONENT(Joystick)
 public:
  static void Reflect(engine::Reflector<Joystick>& r);

  /// Floating stick: the rest point follows the finger down and the knob hides while untouched.
  bool auto_ = false;
  /// The output: the knob's offset as a unit vector (screen x in x, screen y in z), or zero.
  glm::vec3 joydelta{0.f};
  /// How far the knob may travel from the rest point, pixels.
  float radius = 0;
  /// The knob picture that follows the finger.
  engine::Ref<engine::SceneObject> JoyModel;
  /// The rest point, screen pixels.
  glm::vec3 startpos{0.f};
  /// A release waits to be shown on the next frame.
  bool returnJoystick = false;

  void OnStart() override;
  void OnFrame() override;

  void OnPointerPressed(engine::PointerEvent& e) override { PointerDown(e.position); }
  void OnDragReady(engine::PointerEvent& e) override { e.useDragThreshold = false; }
  void OnDragged(engine::PointerEvent& e) override { Drag(e.position); }
  void OnPointerReleased(engine::PointerEvent&) override { PointerUp(); }

  void PointerDown(glm::vec2 screen);
  void Drag(glm::vec2 screen);
  void PointerUp();
  /// The knob position for a pointer at `screen`; also sets joydelta.
  glm::vec2 Pos(glm::vec2 screen);

 private:
  void PlaceKnob(glm::vec2 screen);
};

}  // namespace game
