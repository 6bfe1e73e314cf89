#pragma once
// A button: a click (press and release over it) raises onClick while it is interactable.
#include "engine/scene/Binding.h"
#include "engine/ui/Control.h"

namespace engine {

class Button final : public Control, public ClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  static void Reflect(Reflector<Button>& r);

  /// Raised on each click (no value).
  Event onClick;

  /// Clicks the button from code or a script, as a pointer would.
  void Press();
  void OnClicked(PointerEvent& e) override;
};

}  // namespace engine
