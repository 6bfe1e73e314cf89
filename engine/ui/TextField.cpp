/*
 * Edits a UTF-8 string with a caret held as a byte offset, and copies the result into a Text and
 * an optional placeholder. One field at a time has the focus, recorded in UiSystem, and selection
 * and focus follow each other through Focus and Unfocus. While focused, OnFrame applies editing
 * keys first and typed characters after them. Those edits change only text_ and caret_; Refresh in
 * OnLateFrame brings them to the screen.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {
namespace {

// Returned by reference so that Focus and Unfocus can assign the shared slot.
Ref<TextField>& Focused() {
  return ui_internal::UiSystem::Get().focused_field();
}

/// Byte offsets of the character starts, plus the end.
std::vector<int> Starts(const std::string& s) {
  // "aé" gives 0, 1, 3, so the list is one longer than the character count and is never empty.
  std::vector<int> out;
  for (auto [cp, byte] : TextLayout::Decode(s)) out.push_back(byte);
  out.push_back(int(s.size()));
  return out;
}

}  // namespace

void TextField::Reflect(Reflector<TextField>& r) {
  ReflectControl(r);
  r.Field("textView", &TextField::textView)
      .Field("placeholder", &TextField::placeholder)
      .Field("maxLength", &TextField::maxLength)
      .Field("contentType", &TextField::contentType)
      .Property("text", &TextField::text, &TextField::SetText)
      .Field("onValueChanged", &TextField::onValueChanged)
      .Field("onEditEnded", &TextField::onEditEnded)
      .Method("SetText", &TextField::SetText)
      .Method("Focus", &TextField::Focus);
}

TextField* TextField::focused() {
  return Focused().Get();
}

void TextField::OnCreate() {
  Control::OnCreate();
  caret_ = int(text_.size());
  Refresh();
}

void TextField::OnDeactivate() {
  // Ends the edit here, so a deactivated field does not keep the focus or leave text input
  // switched on.
  if (focused_) Unfocus();
  Control::OnDeactivate();
}

void TextField::Set(const std::string& value, bool notify) {
  std::string v = value;
  if (maxLength > 0) {
    auto starts = Starts(v);
    // Cuts at a character start, never inside one: a limit of 1 on "éa" keeps the two bytes of
    // "é".
    if (int(starts.size()) - 1 > maxLength) v.resize(size_t(starts[maxLength]));
  }
  if (v == text_) return;
  text_ = v;
  caret_ = std::min(caret_, int(text_.size()));
  if (!focused_) caret_ = int(text_.size());
  if (notify && created()) onValueChanged.Invoke(text_);
  if (created()) Refresh();
}

void TextField::SetText(const std::string& value) {
  Set(value, true);
}
void TextField::SetTextWithoutNotify(const std::string& value) {
  Set(value, false);
}

bool TextField::Accepts(int cp) const {
  // Control characters are refused for every content type, line breaks included. Insert handles
  // backspace before asking.
  if (cp < 0x20 || cp == 0x7F) return false;
  auto digit = cp >= '0' && cp <= '9';
  switch (contentType) {
    case ContentType::IntegerNumber:
      return digit || (cp == '-' && caret_ == 0 && text_.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
      return digit || (cp == '-' && caret_ == 0 && text_.find('-') == std::string::npos) ||
             (cp == '.' && text_.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    default:
      return true;
  }
}

void TextField::Insert(const std::string& typed) {
  std::string value = text_;
  int caret = caret_;
  int count = int(Starts(value).size()) - 1;
  for (auto [cp, byte] : TextLayout::Decode(typed)) {
    // Backspaces arrive in order with the characters, so typing "ab", backspace, "c" in one frame
    // gives "ac".
    if (cp == '\b') {
      caret_ = caret;
      // Erase works on the members, so the working copy is lent to it and then swapped back. Until
      // the end text_ keeps the old value, which the final comparison needs.
      text_.swap(value);
      Erase(true);
      text_.swap(value);
      caret = caret_;
      count = int(Starts(value).size()) - 1;
      continue;
    }
    // The limit counts characters, not bytes, and drops only those that exceed it.
    if (!Accepts(cp) || (maxLength > 0 && count >= maxLength)) continue;
    std::string bytes;
    AppendUtf8(bytes, char32_t(cp));
    value.insert(size_t(caret), bytes);
    caret += int(bytes.size());
    ++count;
  }
  caret_ = caret;
  // One event covers the whole batch, raised after the caret is in place.
  if (value != text_) {
    text_ = value;
    onValueChanged.Invoke(text_);
  }
}

void TextField::Erase(bool before) {
  auto starts = Starts(text_);
  auto it = std::find(starts.begin(), starts.end(), caret_);
  // A caret that is not at a character start has nothing well defined to remove.
  if (it == starts.end()) return;
  if (before) {
    if (it == starts.begin()) return;
    // Removes all bytes of the character. No event is raised here; OnFrame and Insert compare the
    // text themselves.
    int from = *(it - 1);
    text_.erase(size_t(from), size_t(caret_ - from));
    caret_ = from;
  } else {
    if (it + 1 == starts.end()) return;
    text_.erase(size_t(caret_), size_t(*(it + 1) - caret_));
  }
}

void TextField::Focus() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Selection comes first; the call made from OnSelected finds this object selected and goes on.
  if (Pointers::Selected() != scene_object()) {
    Pointers::Select(scene_object());
    return;  // OnSelected focuses
  }
  if (focused_) return;
  // The other field must let go before this one takes over, because its Unfocus clears the shared
  // slot and turns text input off.
  if (TextField* other = Focused().Get(); other && other != this) other->Unfocus();
  focused_ = true;
  Focused() = this;
  Input::SetTextInputWanted(true);
  caret_ = int(text_.size());
  Refresh();
}

void TextField::Unfocus() {
  if (!focused_) return;
  // Cleared first, so that the deselection below, which can lead back here through OnDeselected,
  // returns at once.
  focused_ = false;
  if (Focused().Get() == this) {
    Focused() = nullptr;
    Input::SetTextInputWanted(false);
  }
  Refresh();
  onEditEnded.Invoke(text_);
  // The selection may already have moved elsewhere, and then it is left alone.
  if (Pointers::Selected() == scene_object()) Pointers::Select(nullptr);
}

void TextField::OnSelected() {
  Focus();
}
void TextField::OnDeselected() {
  Unfocus();
}
void TextField::OnClicked(PointerEvent&) {
  Focus();
}

void TextField::OnFrame() {
  Control::OnFrame();
  if (!focused_) return;
  // Both keys keep the text; Escape does not restore the earlier one.
  if (Input::EditKeyPressed(KeyCode::Enter) || Input::EditKeyPressed(KeyCode::Escape)) {
    Unfocus();
    return;
  }
  std::string before = text_;
  if (Input::EditKeyPressed(KeyCode::Backspace)) Erase(true);
  if (Input::EditKeyPressed(KeyCode::Delete)) Erase(false);
  if (text_ != before) onValueChanged.Invoke(text_);
  // Taken after the erasing above, which shifts the offsets.
  auto starts = Starts(text_);
  auto at = std::find(starts.begin(), starts.end(), caret_);
  if (Input::EditKeyPressed(KeyCode::ArrowLeft) && at != starts.end() && at != starts.begin())
    caret_ = *(at - 1);
  if (Input::EditKeyPressed(KeyCode::ArrowRight) && at != starts.end() && at + 1 != starts.end())
    caret_ = *(at + 1);
  if (Input::EditKeyPressed(KeyCode::Home)) caret_ = 0;
  if (Input::EditKeyPressed(KeyCode::End)) caret_ = int(text_.size());
  const std::string& typed = Input::TypedText();
  if (!typed.empty()) {
    // Insert drops the line break itself, so it is looked for beforehand. The characters go in
    // before Unfocus so that onEditEnded receives them.
    bool submit = typed.find('\n') != std::string::npos || typed.find('\r') != std::string::npos;
    Insert(typed);
    if (submit) Unfocus();
  }
}

void TextField::OnLateFrame() {
  Refresh();
}

void TextField::Refresh() {
  if (Text* t = textView.Get()) {
    std::string shown = text_;
    int caret = caret_;
    if (contentType == ContentType::Password) {
      auto starts = Starts(text_);
      // Each character becomes one single-byte star, so the caret turns into a character index: in
      // "aé" the end caret 3 becomes 2.
      int before = int(std::find(starts.begin(), starts.end(), caret_) - starts.begin());
      shown.assign(starts.size() - 1, '*');
      caret = before;
    }
    // Overwrites whatever was set on the Text directly; change the field's text instead.
    t->text = shown;
    t->caret = focused_ ? caret : -1;
    t->caretColor = t->color;
  }
  if (Drawable* p = placeholder.Get()) {
    bool show = text_.empty() && !focused_;
    // Touches the placeholder only when its state really changes, since this runs every frame.
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

ENGINE_REGISTER_COMPONENT(TextField)

}  // namespace engine
