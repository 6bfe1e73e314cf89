#pragma once
// A drop-down list built from a list of labels: its own button opens and closes the list panel;
// choosing an entry shows its label as the caption, marks it, closes the list and raises
// onValueChange with the entry's index. The entry template is itself entry 0; entries 1 onward
// are copies of it in `button_parent`, named "Item1", "Item2", ... A list panel that scrolls opens
// scrolled to the chosen entry, so the entries near the end are in view when one of them is chosen.
#include <string>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class DropDownMy : public engine::Component {
  ENGINE_COMPONENT(DropDownMy)
 public:
  static void Reflect(engine::Reflector<DropDownMy>& r);

  /// The entries' labels, in order.
  std::vector<std::string> elements;
  /// The entry template (entry 0), inside the list panel.
  engine::Ref<engine::Button> button;
  /// Where entries 1 onward are put.
  engine::Ref<engine::Transform> button_parent;
  /// The list panel that opens and closes.
  engine::Ref<engine::Transform> scroll_rect;
  /// Index of the selected entry (0 up to the number of entries less one).
  int number = 0;
  /// Raised with the new index (int) on each selection.
  engine::Event onValueChange;

  void OnCreate() override;
  void OnDeactivate() override;
  void OnLateFrame() override;

  /// Selects entry `i`: caption, mark, closed list, onValueChange. Other indices are refused.
  void SetNumber(int i);
  /// Opens the list panel when it is closed, closes it when open.
  void ActiveMainPanel();
  /// Builds the entries from `elements` (once, when the drop-down is created).
  void CreateButton();

  /// The caption text: the first text in the drop-down's own hierarchy.
  engine::Text* main_text() const { return main_text_.Get(); }
  /// Each entry's selection mark (may be null where an entry has none).
  const std::vector<engine::Ref<engine::Image>>& toggles() const { return toggles_; }

 private:
  void ShowMark(int i);
  void ShowList(bool shown);
  engine::Ref<engine::Text> main_text_;
  std::vector<engine::Ref<engine::Image>> toggles_;
  /// Late frames left in which the opened list is scrolled to the chosen entry.
  int scroll_frames_ = 0;
};

}  // namespace game
