/*
 * Edits one line of UTF-8 text and mirrors it into a Text component. Selection drives focus:
 * activating selects the element, OnSelect then takes the focus, and losing the selection ends the
 * edit. While focused, Update applies edit keys first and typed characters after them, and Refresh
 * copies the result to the display. The caret is a byte offset, so moves and erasures go through
 * the character starts to avoid splitting a character. One focus slot in UiSystem is shared by all
 * fields.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {
namespace {

// Returns a reference to the shared slot, so assigning to it changes which field holds the focus.
Ref<InputField>& Focused() { return ui_internal::UiSystem::Get().focused_field(); }

// Writes a code point as one to four UTF-8 bytes: 0xE9 becomes C3 A9.
std::string Encode(int cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3F));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

/// Byte offsets of the character starts, plus the end.
std::vector<int> Starts(const std::string& s) {
  std::vector<int> out;
  for (auto [cp, byte] : TextLayout::Decode(s)) out.push_back(byte);
  // The end counts as a caret stop, and size() - 1 is the number of characters: a one-byte then a
  // two-byte character give 0, 1, 3.
  out.push_back(int(s.size()));
  return out;
}

}  // namespace

void InputField::Reflect(Reflector<InputField>& r) {
  ReflectSelectable(r);
  r.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Property("text", &InputField::text, &InputField::SetText)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText)
      .Method("ActivateInputField", &InputField::ActivateInputField);
}

InputField* InputField::focused() { return Focused().Get(); }

void InputField::Awake() {
  Selectable::Awake();
  caret_ = int(text_.size());
  Refresh();
}

// Ends the edit first, so a disabled field does not keep the focus or the text input request.
void InputField::OnDisable() {
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Set(const std::string& value, bool notify) {
  std::string v = value;
  if (characterLimit > 0) {
    auto starts = Starts(v);
    // Cuts at a character start, never inside a multi-byte character.
    if (int(starts.size()) - 1 > characterLimit) v.resize(size_t(starts[characterLimit]));
  }
  // Setting the same text again raises no event and leaves the caret alone.
  if (v == text_) return;
  text_ = v;
  caret_ = std::min(caret_, int(text_.size()));
  if (!focused_) caret_ = int(text_.size());
  // Before Awake the value is only stored; Awake does the first Refresh.
  if (notify && awoken()) onValueChanged.Invoke(text_);
  if (awoken()) Refresh();
}

void InputField::SetText(const std::string& value) { Set(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Set(value, false); }

bool InputField::Accepts(int cp) const {
  // Control codes are refused for every content type, which keeps line breaks and tabs out.
  // Password has no case below, so it takes the same characters as Standard. Text set from code
  // does not pass through here.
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

// Works on copies of the text and caret, so a whole batch of typed characters raises
// onValueChanged at most once. Characters that are refused or exceed the limit are skipped and the
// rest still go in.
void InputField::Insert(const std::string& typed) {
  std::string value = text_;
  int caret = caret_;
  int count = int(Starts(value).size()) - 1;
  for (auto [cp, byte] : TextLayout::Decode(typed)) {
    if (cp == '\b') {
      caret_ = caret;
      // Erase works on the members, so the working copy is swapped in for the call and out again.
      // text_ then still holds the old value for the comparison at the end.
      text_.swap(value);
      Erase(true);
      text_.swap(value);
      caret = caret_;
      count = int(Starts(value).size()) - 1;
      continue;
    }
    if (!Accepts(cp) || (characterLimit > 0 && count >= characterLimit)) continue;
    std::string bytes = Encode(cp);
    value.insert(size_t(caret), bytes);
    caret += int(bytes.size());
    ++count;
  }
  caret_ = caret;
  if (value != text_) {
    text_ = value;
    onValueChanged.Invoke(text_);
  }
}

// Removes one whole character: with starts 0, 1, 3 and the caret at 3, erasing before removes two
// bytes and leaves it at 1. Nothing happens at either end of the text or when the caret is not on
// a character start. It raises no event; the callers compare the text and do that.
void InputField::Erase(bool before) {
  auto starts = Starts(text_);
  auto it = std::find(starts.begin(), starts.end(), caret_);
  if (it == starts.end()) return;
  if (before) {
    if (it == starts.begin()) return;
    int from = *(it - 1);
    text_.erase(size_t(from), size_t(caret_ - from));
    caret_ = from;
  } else {
    if (it + 1 == starts.end()) return;
    text_.erase(size_t(caret_), size_t(*(it + 1) - caret_));
  }
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem::currentSelectedGameObject() != game_object()) {
    EventSystem::SetSelectedGameObject(game_object());
    return;  // OnSelect focuses
  }
  if (focused_) return;
  // The previous field must let go first: its deactivation clears the shared slot and turns text
  // input off, which would undo the lines below if it came later.
  if (InputField* other = Focused().Get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  Focused() = this;
  Input::SetTextInputWanted(true);
  caret_ = int(text_.size());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before anything else, so the deselection at the end, which leads back here through
  // OnDeselect, stops at the check above.
  focused_ = false;
  if (Focused().Get() == this) {
    Focused() = nullptr;
    Input::SetTextInputWanted(false);
  }
  Refresh();
  onEndEdit.Invoke(text_);
  // Checked after onEndEdit, so a selection the handler moved to another element is kept.
  if (EventSystem::currentSelectedGameObject() == game_object()) EventSystem::SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (Input::GetEditKeyDown(KeyCode::Return) || Input::GetEditKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
    return;
  }
  std::string before = text_;
  if (Input::GetEditKeyDown(KeyCode::Backspace)) Erase(true);
  if (Input::GetEditKeyDown(KeyCode::Delete)) Erase(false);
  if (text_ != before) onValueChanged.Invoke(text_);
  // Read after the erasures and the event, which can change both text and caret. The arrows then
  // step by whole characters.
  auto starts = Starts(text_);
  auto at = std::find(starts.begin(), starts.end(), caret_);
  if (Input::GetEditKeyDown(KeyCode::LeftArrow) && at != starts.end() && at != starts.begin()) caret_ = *(at - 1);
  if (Input::GetEditKeyDown(KeyCode::RightArrow) && at != starts.end() && at + 1 != starts.end()) caret_ = *(at + 1);
  if (Input::GetEditKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetEditKeyDown(KeyCode::End)) caret_ = int(text_.size());
  const std::string& typed = Input::inputString();
  if (!typed.empty()) {
    // Insert drops the line break itself, so characters typed in the same batch are kept before
    // the edit ends.
    bool submit = typed.find('\n') != std::string::npos || typed.find('\r') != std::string::npos;
    Insert(typed);
    if (submit) DeactivateInputField();
  }
}

// Repeats the copy each frame, so changes to the caret or the text component's colour show without
// an event.
void InputField::LateUpdate() { Refresh(); }

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) {
    std::string shown = text_;
    int caret = caret_;
    if (contentType == ContentType::Password) {
      auto starts = Starts(text_);
      // Each character becomes a one-byte asterisk, so the caret's character index is also its
      // byte offset there: caret 3 with starts 0, 1, 3 becomes 2.
      int before = int(std::find(starts.begin(), starts.end(), caret_) - starts.begin());
      shown.assign(starts.size() - 1, '*');
      caret = before;
    }
    t->text = shown;
    t->caret = focused_ ? caret : -1;
    t->caretColor = t->color;
  }
  if (Graphic* p = placeholder.Get()) {
    // Focusing hides the placeholder even while the text is empty. SetEnabled is called only on a
    // change, not every frame.
    bool show = text_.empty() && !focused_;
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

ENGINE_REGISTER_COMPONENT(InputField)

}  // namespace engine
