/*
 * Plays a click when a mouse press or a new touch lands on an interactable control beneath this
 * component's object, and a hover sound when the free mouse moves onto another one. OnFrame
 * resolves positions through ControlAt and remembers the control under the mouse in hovered_, so
 * resting on it stays silent. Presses are settled first because a press mutes the hover sound of
 * that frame.
 */
#include "game/ui/InterfaceSounds.h"

#include "engine/audio/SoundSource.h"
#include "engine/platform/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Pointers.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(InterfaceSounds)

void InterfaceSounds::Reflect(Reflector<InterfaceSounds>& r) {
  r.Field("click_volume", &InterfaceSounds::click_volume).Field("hover_volume", &InterfaceSounds::hover_volume);
}

Control* InterfaceSounds::ControlAt(glm::vec2 screen) const {
  // The element hit may be a control's label or its image: the control is on it or a few parents up.
  int steps = 0;
  // Looks at the object hit and at most three parents; a control that is not interactable is
  // passed over and the climb goes on.
  for (SceneObject* o = Pointers::TopmostAt(screen); o && steps < 4; ++steps) {
    if (o == scene_object()) return nullptr;
    if (Control* c = o->Get<Control>(); c && c->IsInteractable()) {
      for (Transform* t = o->transform(); t; t = t->parent())
        if (t->scene_object() == scene_object()) return c;
      return nullptr;
    }
    Transform* parent = o->transform()->parent();
    o = parent ? parent->scene_object() : nullptr;
  }
  return nullptr;
}

void InterfaceSounds::OnFrame() {
  bool pressed = false;
  const PointerEvent* mouse = Pointers::Find(-1);
  const bool free_mouse = mouse && !Input::cursor_locked();
  if (free_mouse && Input::MousePressed(0) && ControlAt(mouse->position)) pressed = true;
  for (const Touch& t : Input::Touches())
    if (t.phase == TouchPhase::Began && ControlAt(t.position)) pressed = true;
  if (pressed) SoundSource::PlayFlat("gen:click", click_volume);

  Control* over = free_mouse ? ControlAt(mouse->position) : nullptr;
  if (over && over != hovered_.Get() && !pressed) SoundSource::PlayFlat("gen:hover", hover_volume);
  // Updated even when the hover sound was muted, so it does not come a frame late; null after
  // leaving, so coming back sounds again.
  hovered_ = over;
}

}  // namespace game
