#pragma once
// Says whether the player flies and offers the flight's own controls: labels that read one text
// while flying and another on foot (the pause menu's "Fly: on" / "Fly: off", the touch button's
// LAND / FLY), and the touch screen's rise and sink buttons, shown only while flying.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class PlayerControllerRigidbody;

class FlightControls : public engine::Component {
  ENGINE_COMPONENT(FlightControls)
 public:
  static void Reflect(engine::Reflector<FlightControls>& r);

  /// The player whose flight is shown.
  engine::Ref<PlayerControllerRigidbody> player;
  /// The pause menu's fly button labels.
  std::vector<engine::Ref<engine::Text>> menu_labels;
  std::string menu_flying = "Fly: on", menu_walking = "Fly: off";
  /// The touch screen's fly button labels.
  std::vector<engine::Ref<engine::Text>> button_labels;
  std::string button_flying = "LAND", button_walking = "FLY";
  /// Shown only while flying on the touch screen: the rise and sink buttons.
  std::vector<engine::Ref<engine::SceneObject>> touch_buttons;

  void OnFrame() override;

 private:
  bool shown_flying_ = false;
  bool first_ = true;
};

}  // namespace game
