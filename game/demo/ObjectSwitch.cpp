/*
 * Keeps the active states of two parallel lists in step with one index. The start and the function
 * keys both go through Select, which records the index and then switches every entry.
 */
#include "game/demo/ObjectSwitch.h"

#include "engine/platform/Input.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ObjectSwitch)

void ObjectSwitch::Reflect(Reflector<ObjectSwitch>& r) {
  r.Field("choices", &ObjectSwitch::choices)
      .Field("hints", &ObjectSwitch::hints)
      .Field("current", &ObjectSwitch::current)
      .Method("Select", &ObjectSwitch::Select);
}

void ObjectSwitch::OnStart() {
  Select(current);
}

void ObjectSwitch::OnFrame() {
  // Assumes the key codes F1 to F12 are consecutive, which gives 12 keys; a thirteenth choice can
  // be reached only through Select.
  const int keys = static_cast<int>(KeyCode::F12) - static_cast<int>(KeyCode::F1) + 1;
  for (int i = 0; i < static_cast<int>(choices.size()) && i < keys; ++i)
    if (Input::KeyPressed(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i))) Select(i);
}

void ObjectSwitch::Select(int index) {
  if (index < 0 || index >= static_cast<int>(choices.size())) return;
  current = index;
  for (size_t i = 0; i < choices.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    if (choices[i]) choices[i]->SetActive(on);
    // The hint list may be shorter, so its bound is checked separately.
    if (i < hints.size() && hints[i]) hints[i]->SetActive(on);
  }
}

}  // namespace game
