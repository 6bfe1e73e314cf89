/*
 * Each frame reads the animator's current state, walks only if that state is a walking one, and
 * then checks the action triggers whatever the state. Walk moves the object and turns it to the
 * average heading of the held keys; without an animator nothing happens at all.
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
  int mouse_button;
  const char* trigger;
};

// Entries with a key carry -1 as mouse button, which is never read for them.
constexpr TriggerKey kTriggers[] = {
    {KeyCode::None, 0, "Attack_1"}, {KeyCode::Space, -1, "Jump"},   {KeyCode::None, 1, "Attack_2"},
    {KeyCode::KeyX, -1, "Death"},   {KeyCode::Digit1, -1, "Use_1"}, {KeyCode::Digit2, -1, "Use_2"},
    {KeyCode::Digit3, -1, "Use_3"}, {KeyCode::KeyZ, -1, "Damage"},
};

}  // namespace

void CharacterControllerSimple::Reflect(Reflector<CharacterControllerSimple>& r) {
  r.Field("speed", &CharacterControllerSimple::speed).Field("animator", &CharacterControllerSimple::animator);
}

void CharacterControllerSimple::OnStart() {
  animator = scene_object()->Get<Animator>();
}

void CharacterControllerSimple::OnFrame() {
  if (!animator) return;
  const std::string state = animator->GetCurrentStateName();
  for (const char* walking : kWalkingStates) {
    if (state == walking) {
      Walk(Time::frame());
      break;
    }
  }
  FireTriggers();
}

void CharacterControllerSimple::Walk(float dt) {
  // The axes are added, not combined as a vector: at speed 3, both fully pressed give 6.
  animator->SetFloat("Speed",
                     std::abs(speed * Input::Axis("Vertical")) + std::abs(speed * Input::Axis("Horizontal")));
  Transform* t = transform();
  // n counts the held directions and s adds up their headings in degrees, so s / n is their
  // average: D and S give (90 + 180) / 2 = 135.
  int n = 0;
  float s = 0;
  if (Input::KeyHeld(KeyCode::KeyA)) {
    t->Translate({-speed * dt, 0, 0}, Space::World);
    n += 1;
    s += 270;
  }
  if (Input::KeyHeld(KeyCode::KeyD)) {
    t->Translate({speed * dt, 0, 0}, Space::World);
    n += 1;
    s += 90;
  }
  if (Input::KeyHeld(KeyCode::KeyW)) {
    t->Translate({0, 0, speed * dt}, Space::World);
    // Forward is heading 0, so W adds only to n, and W with D gives 90 / 2 = 45. With A the
    // average of 270 and 0 would be 135, pointing backwards, hence the fixed 315.
    if (Input::KeyHeld(KeyCode::KeyA))
      s = 315;  // forward and left: north-west, counted once with the A already in n
    else
      n += 1;
  }
  if (Input::KeyHeld(KeyCode::KeyS)) {
    t->Translate({0, 0, -speed * dt}, Space::World);
    n += 1;
    s += 180;
  }
  // With no key held the character keeps its heading, and the division below never sees a zero.
  if (n == 0) return;
  const float heading = s / n;
  Log::Info("(0.00, " + FixedText(heading, 2) + ", 0.00) " + FloatText(s) + " " + IntText(n));
  t->SetEulerAngles({0, heading, 0});
}

void CharacterControllerSimple::FireTriggers() {
  // The loop does not stop at a match, so several triggers can fire in one frame.
  for (const TriggerKey& k : kTriggers) {
    const bool down = k.key == KeyCode::None ? Input::MousePressed(k.mouse_button) : Input::KeyPressed(k.key);
    if (down) animator->SetTrigger(k.trigger);
  }
}

}  // namespace game
