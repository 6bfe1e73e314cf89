/*
 * Keeps the clocks for the frame and the physics in one state held by the engine context.
 * BeginFrame turns real seconds into capped, scaled game time and adds it to an accumulator, which
 * BeginPhysicsStep then drains in fixed steps. Call BeginFrame first, then repeat BeginPhysicsStep
 * until it returns false, closing each true result with EndPhysicsStep.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState : ContextModule {
  float frame_seconds = 0;
  float unscaled_seconds = 0;
  float step_seconds = 0.02f;
  float scale = 1;
  double elapsed = 0;
  double unscaled_elapsed = 0;
  // Starts at -1 so that the increment in BeginFrame numbers the first frame 0.
  long frame_count = -1;
  bool in_step = false;
  double accumulator = 0;
  int steps_this_frame = 0;
};

TimeState& S() { return EngineContext::Current().Get<TimeState>(); }

}  // namespace

float Time::frame() {
  const TimeState& s = S();
  // A positive scale does not shrink the step: at scale 0.5 this still gives 0.02, and steps just
  // fall due half as often.
  return s.in_step ? s.step_seconds * (s.scale > 0 ? 1.f : 0.f) : s.frame_seconds;
}
float Time::unscaled_frame() {
  return S().unscaled_seconds;
}
float Time::step() {
  return S().step_seconds;
}
void Time::SetStep(float seconds) {
  ENGINE_ASSERT(seconds > 0, "the physics step must be positive");
  if (seconds > 0) S().step_seconds = seconds;
}
float Time::scale() {
  return S().scale;
}
void Time::SetScale(float scale) {
  // Negative factors become 0, so game time can stop but not run backwards.
  S().scale = scale > 0 ? scale : 0;
}
double Time::elapsed() {
  return S().elapsed;
}
double Time::unscaled_elapsed() {
  return S().unscaled_elapsed;
}
long Time::frame_count() {
  return S().frame_count;
}
bool Time::in_physics_step() {
  return S().in_step;
}
float Time::step_accumulator() {
  return static_cast<float>(S().accumulator);
}

void Time::BeginFrame(float real_seconds) {
  TimeState& s = S();
  s.unscaled_seconds = std::clamp(real_seconds, 0.0f, kMaxFrame);
  s.frame_seconds = s.unscaled_seconds * s.scale;
  s.elapsed += s.frame_seconds;
  s.unscaled_elapsed += s.unscaled_seconds;
  ++s.frame_count;
  s.accumulator += s.frame_seconds;
  s.steps_this_frame = 0;
}

bool Time::BeginPhysicsStep() {
  TimeState& s = S();
  // From an empty accumulator, a 0.05 s frame gives two 0.02 s steps and carries about 0.01 s into
  // the next frame.
  if (s.accumulator < s.step_seconds) return false;
  if (s.steps_this_frame == kMaxStepsPerFrame) {
    s.accumulator = 0;  // too far behind: drop the backlog rather than spiral
    return false;
  }
  s.accumulator -= s.step_seconds;
  ++s.steps_this_frame;
  s.in_step = true;
  return true;
}

void Time::EndPhysicsStep() {
  S().in_step = false;
}

}  // namespace engine
