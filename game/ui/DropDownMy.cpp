/*
 * Builds a drop-down from its labels and keeps caption, mark and list panel in step with the
 * chosen index. OnCreate finds the caption text first, because CreateButton writes the first label
 * into it, then wires the component's own button to ActiveMainPanel and has the entries made,
 * whose clicks lead to SetNumber. ShowList opens and closes the panel and also starts a short
 * countdown, during which OnLateFrame scrolls to the chosen entry.
 */
#include "game/ui/DropDownMy.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(DropDownMy)

void DropDownMy::Reflect(Reflector<DropDownMy>& r) {
  r.Field("elements", &DropDownMy::elements)
      .Field("button", &DropDownMy::button)
      .Field("button_parent", &DropDownMy::button_parent)
      .Field("scroll_rect", &DropDownMy::scroll_rect)
      .Field("number", &DropDownMy::number)
      .Field("onValueChange", &DropDownMy::onValueChange)
      .Method("SetNumber", &DropDownMy::SetNumber)
      .Method("ActiveMainPanel", &DropDownMy::ActiveMainPanel);
}

namespace {

/// The second image in an entry's hierarchy, the entry's own image counting first.
Image* MarkOf(SceneObject& entry) {
  std::vector<Image*> images = entry.GetAllInChildren<Image>(true);
  return images.size() > 1 ? images[1] : nullptr;
}

void SetLabel(SceneObject& entry, const std::string& label) {
  if (Text* text = entry.GetInChildren<Text>(true)) text->SetText(label);
}

}  // namespace

void DropDownMy::OnCreate() {
  main_text_ = scene_object()->GetInChildren<Text>();
  if (Button* own = scene_object()->Get<Button>())
    own->onClick.AddListener([self = Ref<DropDownMy>(this)](const ArgValue&) {
      if (self) self->ActiveMainPanel();
    });
  CreateButton();
  // CreateButton has already captioned and marked entry 0, so a start at 0 needs nothing more and
  // raises no onValueChange; another valid start index raises it here.
  if (number != 0) SetNumber(number);
}

void DropDownMy::OnDeactivate() {
  ShowList(false);
}

void DropDownMy::CreateButton() {
  toggles_.clear();
  if (!button) {
    if (!elements.empty())
      Log::Warning("DropDownMy on \"" + scene_object()->name + "\" has no entry template");
    ShowList(false);
    return;
  }
  for (int i = 0; i < int(elements.size()); ++i) {
    SceneObject* entry = button->scene_object();
    if (i == 0) {
      if (main_text_) main_text_->SetText(elements[0]);
    } else {
      entry = World::Clone(*entry);
      entry->transform()->SetParent(button_parent ? button_parent.Get() : button->transform()->parent(), true);
      entry->transform()->SetLocalScale(glm::vec3(1.f));
      entry->name = "Item" + std::to_string(i);
    }
    SetLabel(*entry, elements[i]);
    // Null is stored for an entry without a mark, so that toggles_[i] belongs to entry i.
    toggles_.emplace_back(MarkOf(*entry));
    if (Button* b = entry->Get<Button>())
      b->onClick.AddListener([self = Ref<DropDownMy>(this), i](const ArgValue&) {
        if (self) self->SetNumber(i);
      });
    // Runs after each addition, so a copy that comes with a visible mark has it switched off.
    ShowMark(0);
  }
  ShowList(false);
}

void DropDownMy::SetNumber(int i) {
  if (i < 0 || i >= int(elements.size())) {
    Log::Warning("DropDownMy on \"" + scene_object()->name + "\": no entry " + std::to_string(i));
    return;
  }
  number = i;
  ShowMark(i);
  if (main_text_) main_text_->SetText(elements[i]);
  ShowList(false);
  // Raised last, so listeners find number, mark, caption and panel already updated; choosing the
  // current entry again raises it too.
  onValueChange.Invoke(number);
}

void DropDownMy::ActiveMainPanel() {
  if (scroll_rect) ShowList(!scroll_rect->scene_object()->active_self());
}

void DropDownMy::ShowMark(int i) {
  for (int j = 0; j < int(toggles_.size()); ++j)
    if (toggles_[j]) toggles_[j]->scene_object()->SetActive(j == i);
}

void DropDownMy::ShowList(bool shown) {
  if (!scroll_rect) return;
  scroll_rect->scene_object()->SetActive(shown);
  // Scrolled once the list has been laid out (its first frames shown).
  scroll_frames_ = shown ? 2 : 0;
}

void DropDownMy::OnLateFrame() {
  if (scroll_frames_ == 0 || !scroll_rect) return;
  --scroll_frames_;
  // A list longer than its window opens scrolled to the chosen entry (entries are of one height).
  ScrollArea* scroll = scroll_rect->scene_object()->Get<ScrollArea>();
  // Position 1 goes with the first entry and 0 with the last: of five entries, number 1 gives 1 -
  // 1/4 = 0.75. The size check avoids dividing by zero for a single entry.
  if (scroll && elements.size() > 1) scroll->ScrollToY(1.f - float(number) / float(elements.size() - 1));
}

}  // namespace game
