/*
 * Mirrors the player's flight state onto the interface. OnFrame compares it with the state last
 * shown and touches the labels and touch buttons only when the two differ, so a text set from
 * elsewhere stays until the next switch.
 */
#include "game/player/FlightControls.h"

#include "engine/ui/Text.h"
#include "game/core/ControlSession.h"
#include "game/player/PlayerControllerRigidbody.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(FlightControls)

void FlightControls::Reflect(Reflector<FlightControls>& r) {
  r.Field("player", &FlightControls::player)
      .Field("menu_labels", &FlightControls::menu_labels)
      .Field("menu_flying", &FlightControls::menu_flying)
      .Field("menu_walking", &FlightControls::menu_walking)
      .Field("button_labels", &FlightControls::button_labels)
      .Field("button_flying", &FlightControls::button_flying)
      .Field("button_walking", &FlightControls::button_walking)
      .Field("touch_buttons", &FlightControls::touch_buttons);
}

void FlightControls::OnFrame() {
  const bool flying = player && player->flying();
  // first_ lets the first frame through: shown_flying_ starts false, so a player on foot would
  // otherwise leave labels and buttons as the scene set them.
  if (flying == shown_flying_ && !first_) return;
  first_ = false;
  shown_flying_ = flying;
  for (const Ref<Text>& t : menu_labels)
    if (t) t->SetText(flying ? menu_flying : menu_walking);
  for (const Ref<Text>& t : button_labels)
    if (t) t->SetText(flying ? button_flying : button_walking);
  const bool touch = flying && ControlSession::IsMobile();
  for (const Ref<SceneObject>& b : touch_buttons)
    if (b) b->SetActive(touch);
  if (!flying && player) {  // buttons hidden under a finger release nothing: let go of them here
    player->RiseUp();
    player->SinkUp();
  }
}

}  // namespace game
