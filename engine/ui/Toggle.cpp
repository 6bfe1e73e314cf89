/*
 * Holds an on/off state, mirrors it in the mark graphic and lets the toggle's group refuse or
 * spread a change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Reflect(Reflector<Toggle>& r) {
  ReflectSelectable(r);
  r.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() {
  Selectable::Awake();
  if (Graphic* g = graphic.Get()) g->SetEnabled(is_on_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == is_on_) return;
  ToggleGroup* g = group.Get();
  // The group refuses to lose its last toggle that is on, unless allowSwitchOff is set.
  if (!on && g && !g->allowSwitchOff && awoken() && !g->AnyOtherOn(this)) return;
  // The state must be stored before TurnOthersOff runs: the others call AnyOtherOn, which has to
  // find this toggle on, or they would refuse to switch off.
  is_on_ = on;
  if (Graphic* mark = graphic.Get(); mark && awoken()) mark->SetEnabled(on);
  if (on && g && awoken()) g->TurnOthersOff(this);
  if (notify && awoken()) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!is_on_);
}

ENGINE_REGISTER_COMPONENT(Toggle)

}  // namespace engine
