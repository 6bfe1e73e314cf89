/*
 * A switch whose state changes all pass through Set, which first asks the toggle's set for leave
 * and then updates the mark, the other toggles and the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleSet.h"

namespace engine {

void Toggle::Reflect(Reflector<Toggle>& r) {
  ReflectControl(r);
  r.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

// Set leaves the mark alone before creation, so the loaded state is applied to it here.
void Toggle::OnCreate() {
  Control::OnCreate();
  if (Drawable* g = graphic.Get()) g->SetEnabled(is_on_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == is_on_) return;
  ToggleSet* g = group.Get();
  if (!on && g && !g->allowNone && created() && !g->AnyOtherOn(this)) return;
  // Stored before TurnOthersOff, because each toggle it switches off must find this one on to be
  // allowed.
  is_on_ = on;
  if (Drawable* mark = graphic.Get(); mark && created()) mark->SetEnabled(on);
  if (on && g && created()) g->TurnOthersOff(this);
  if (notify && created()) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnClicked(PointerEvent&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!is_on_);
}

ENGINE_REGISTER_COMPONENT(Toggle)

}  // namespace engine
