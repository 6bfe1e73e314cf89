/*
 * Walks a character with the keyboard and drives its animator. The current animator state decides
 * whether Walk runs in a frame, while FireTriggers runs in every frame that has an animator. Start
 * has to find the animator first; without one, Update does nothing at all.
 */
#include "game/player/CharacterControllerSimple.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/fx/Animator.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CharacterControllerSimple)

namespace {

/// The animator states in which the character walks.
constexpr const char* kWalkingStates[] = {"Locomotion", "Jump", "Idle"};

/// A key or mouse button going down fires an animator trigger.
struct TriggerKey {
  KeyCode key;      // KeyCode::None: the mouse button below
  // The -1 in the keyboard rows is never used, since the button is looked at only when key is
  // None.
  int mouse_button;
  const char* trigger;
};

constexpr TriggerKey kTriggers[] = {
    {KeyCode::None, 0, "Attack_1"},   {KeyCode::Space, -1, "Jump"},   {KeyCode::None, 1, "Attack_2"},
    {KeyCode::X, -1, "Death"},        {KeyCode::Alpha1, -1, "Use_1"}, {KeyCode::Alpha2, -1, "Use_2"},
    {KeyCode::Alpha3, -1, "Use_3"},   {KeyCode::Z, -1, "Damage"},
};

}  // namespace

void CharacterControllerSimple::Reflect(Reflector<CharacterControllerSimple>& r) {
  r.Field("speed", &CharacterControllerSimple::speed).Field("animator", &CharacterControllerSimple::animator);
}

void CharacterControllerSimple::Start() { animator = game_object()->GetComponent<Animator>(); }

void CharacterControllerSimple::Update() {
  if (!animator) return;
  const std::string state = animator->GetCurrentStateName();
  for (const char* walking : kWalkingStates) {
    if (state == walking) {
      Walk(Time::DeltaTime());
      break;
    }
  }
  FireTriggers();
}

void CharacterControllerSimple::Walk(float dt) {
  // Set even when no key is held, so the value falls back to 0 at rest. With speed 3 and both axes
  // at 1 it is 6.
  animator->SetFloat("Speed", std::abs(speed * Input::GetAxis("Vertical")) + std::abs(speed * Input::GetAxis("Horizontal")));
  Transform* t = transform();
  // n counts the held directions and s adds up their headings in degrees, so s / n is the average.
  // D and S give (90 + 180) / 2 = 135. W adds 0, so W and D give 90 / 2 = 45; W and A would
  // average to 135 instead of 315, hence the special case.
  int n = 0;
  float s = 0;
  if (Input::GetKey(KeyCode::A)) {
    t->Translate({-speed * dt, 0, 0}, Space::World);
    n += 1;
    s += 270;
  }
  if (Input::GetKey(KeyCode::D)) {
    t->Translate({speed * dt, 0, 0}, Space::World);
    n += 1;
    s += 90;
  }
  if (Input::GetKey(KeyCode::W)) {
    t->Translate({0, 0, speed * dt}, Space::World);
    if (Input::GetKey(KeyCode::A))
      s = 315;  // forward and left: north-west, counted once with the A already in n
    else
      n += 1;
  }
  if (Input::GetKey(KeyCode::S)) {
    t->Translate({0, 0, -speed * dt}, Space::World);
    n += 1;
    s += 180;
  }
  // With no direction held the character keeps its last heading, and the division by zero below is
  // avoided.
  if (n == 0) return;
  const float heading = s / n;
  Log::Info("(0.00, " + FixedText(heading, 2) + ", 0.00) " + FloatText(s) + " " + IntText(n));
  t->SetEulerAngles({0, heading, 0});
}

void CharacterControllerSimple::FireTriggers() {
  // The rows are independent, so several triggers can fire in one frame.
  for (const TriggerKey& k : kTriggers) {
    const bool down = k.key == KeyCode::None ? Input::GetMouseButtonDown(k.mouse_button) : Input::GetKeyDown(k.key);
    if (down) animator->SetTrigger(k.trigger);
  }
}

}  // namespace game
