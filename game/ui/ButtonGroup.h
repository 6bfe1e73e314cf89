#pragma once
// A row of buttons of which one is highlighted as selected (tabs, choices): a click moves the
// highlight, giving the previous button back its own colours.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonGroup : public engine::Component {
  ENGINE_COMPONENT(ButtonGroup)
 public:
  static void Reflect(engine::Reflector<ButtonGroup>& r);

  /// Whether the buttons' labels are recoloured too.
  bool with_text = false;
  /// Index of the selected button, −1 for none.
  int selected = -1;
  /// Image colour of the selected button.
  glm::vec4 select_button_color{1.f};
  /// Label colour of the selected button.
  glm::vec4 select_text_color{1.f};
  /// The group in order; when empty at creation, every button in the group's own object and its
  /// active descendants.
  std::vector<engine::Ref<engine::Button>> buttons;

  void OnCreate() override;
  void OnStart() override;

  /// Selects button `n` (a click on it does the same).
  void ClickButton(int n);

  /// The label found for each button (with `with_text`), in order; an entry may be null.
  const std::vector<engine::Ref<engine::Text>>& texts() const { return texts_; }

 private:
  void Highlight(int n);
  void Restore(int n);
  bool InRange(int n) const { return n >= 0 && n < int(buttons.size()); }
  engine::Image* ImageOf(int n) const;
  engine::Text* LabelOf(int n) const;

  glm::vec4 last_button_color_{1.f};
  glm::vec4 last_text_color_{1.f};
  std::vector<engine::Ref<engine::Text>> texts_;
};

}  // namespace game
