#pragma once
// The on-screen movement stick: a direction from the knob's offset from its rest point. A floating
// stick's rest point jumps to where the finger comes down.
#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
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
  engine::Ref<engine::GameObject> JoyModel;
  /// The rest point, screen pixels.
  glm::vec3 startpos{0.f};
  /// A release waits to be shown on the next frame.
  bool returnJoystick = false;

  void Start() override;
  void Update() override;

  void OnPointerDown(engine::PointerEventData& e) override { PointerDown(e.position); }
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& e) override { Drag(e.position); }
  void OnPointerUp(engine::PointerEventData&) override { PointerUp(); }

  void PointerDown(glm::vec2 screen);
  void Drag(glm::vec2 screen);
  void PointerUp();
  /// The knob position for a pointer at `screen`; also sets joydelta.
  glm::vec2 Pos(glm::vec2 screen);

 private:
  void PlaceKnob(glm::vec2 screen);
};

}  // namespace game
