#pragma once
// An on/off switch: a click flips isOn; `graphic` (a check mark) shows while on. Toggles sharing a
// ToggleSet keep at most one on.
#include "engine/scene/Binding.h"
#include "engine/ui/Control.h"

namespace engine {

class ToggleSet;

class Toggle final : public Control, public ClickHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  static void Reflect(Reflector<Toggle>& r);

  /// Enabled while on, disabled while off.
  Ref<Drawable> graphic;
  Ref<ToggleSet> group;
  /// Raised with the new state (bool) whenever isOn changes, from a click or from code.
  Event onValueChanged;

  bool isOn() const { return is_on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnCreate() override;
  void OnClicked(PointerEvent& e) override;

 private:
  void Set(bool on, bool notify);
  bool is_on_ = true;
};

}  // namespace engine
