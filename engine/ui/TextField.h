#pragma once
// One line of editable text. A press or tap focuses it (it becomes the selected element); while
// focused it takes the text typed this frame (Input::inputString), Backspace, Delete, the arrows,
// Home and End, and Return or Escape ends the edit. Pressing anywhere else ends it too. From the
// frame after it is focused it holds the keyboard: key presses reach it alone, not the game
// (Input::keyboard_taken). A window backend may show an on-screen keyboard while `focused()` is
// not null.
#include <string>

#include "engine/scene/Binding.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class TextField final : public Control, public ClickHandler {
  ENGINE_COMPONENT(TextField)
 public:
  static void Reflect(Reflector<TextField>& r);

  /// The Text that shows the value.
  Ref<Text> textView;
  /// Shown while the value is empty.
  Ref<Drawable> placeholder;
  /// Most characters accepted; 0 for no limit.
  int maxLength = 0;
  ContentType contentType = ContentType::Standard;
  /// Raised with the text (string) on every change while editing or from code.
  Event onValueChanged;
  /// Raised with the text (string) when an edit ends.
  Event onEditEnded;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  /// Caret position, a byte offset into the text.
  int caretPosition() const { return caret_; }
  /// Focuses the field (selects it).
  void Focus();
  /// Ends the edit (raises onEditEnded).
  void Unfocus();
  /// The field being edited, or null.
  static TextField* focused();

  void OnCreate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnClicked(PointerEvent& e) override;
  void OnSelected() override;
  void OnDeselected() override;

 private:
  bool Accepts(int codepoint) const;
  void Insert(const std::string& typed);
  void Erase(bool before);
  void Set(const std::string& value, bool notify);
  void Refresh();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ContentType, "Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                  "Password")
