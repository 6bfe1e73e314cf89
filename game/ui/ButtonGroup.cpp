/*
 * Keeps one button of a set recoloured as the selected one. Creation settles the lists of buttons
 * and labels and wires each click to ClickButton, and the start applies the initial selection. The
 * two last-colour fields hold the colours of the highlighted button alone, so Restore must run
 * before the next Highlight.
 */
#include "game/ui/ButtonGroup.h"

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ButtonGroup)

void ButtonGroup::Reflect(Reflector<ButtonGroup>& r) {
  r.Field("with_text", &ButtonGroup::with_text)
      .Field("selected", &ButtonGroup::selected)
      .Field("select_button_color", &ButtonGroup::select_button_color)
      .Field("select_text_color", &ButtonGroup::select_text_color)
      .Field("buttons", &ButtonGroup::buttons)
      .Method("ClickButton", &ButtonGroup::ClickButton);
}

void ButtonGroup::OnCreate() {
  if (buttons.empty())
    for (Button* b : scene_object()->GetAllInChildren<Button>()) buttons.emplace_back(b);
  texts_.clear();
  // A button without a label still gets a null entry, which keeps texts_ in step with buttons,
  // index for index.
  if (with_text)
    for (const Ref<Button>& b : buttons)
      texts_.emplace_back(b ? b->scene_object()->GetInChildren<Text>() : nullptr);
  for (int n = 0; n < int(buttons.size()); ++n) {
    if (!buttons[n]) continue;
    buttons[n]->onClick.AddListener([group = Ref<ButtonGroup>(this), n](const ArgValue&) {
      if (group) group->ClickButton(n);
    });
  }
}

void ButtonGroup::OnStart() {
  if (buttons.empty() || selected == -1) return;
  // With three buttons a selected of 7 becomes 2 and one of -5 becomes 0; just -1 means none.
  selected = Clamp(selected, 0, int(buttons.size()) - 1);
  Highlight(selected);
}

void ButtonGroup::ClickButton(int n) {
  if (!InRange(n)) {
    Log::Warning("ButtonGroup on \"" + scene_object()->name + "\": no button " + std::to_string(n));
    return;
  }
  // Clicking the selected button again also passes here; without the restore, Highlight would save
  // the highlight colour as the button's own.
  if (InRange(selected)) Restore(selected);
  selected = n;
  Highlight(n);
}

Image* ButtonGroup::ImageOf(int n) const {
  Button* b = buttons[n].Get();
  return b ? b->scene_object()->Get<Image>() : nullptr;
}

Text* ButtonGroup::LabelOf(int n) const {
  return with_text && n < int(texts_.size()) ? texts_[n].Get() : nullptr;
}

void ButtonGroup::Highlight(int n) {
  if (Image* image = ImageOf(n)) {
    last_button_color_ = image->color;
    image->color = select_button_color;
  }
  if (Text* label = LabelOf(n)) {
    last_text_color_ = label->color;
    label->color = select_text_color;
  }
}

void ButtonGroup::Restore(int n) {
  if (Image* image = ImageOf(n)) image->color = last_button_color_;
  if (Text* label = LabelOf(n)) label->color = last_text_color_;
}

}  // namespace game
