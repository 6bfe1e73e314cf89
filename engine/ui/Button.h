#pragma once
// A button: a click (press and release over it) raises onClick while it is interactable.
#include "engine/scene/Binding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  static void Reflect(Reflector<Button>& r);

  /// Raised on each click (no value).
  Event onClick;

  /// Clicks the button from code or a script, as a pointer would.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
