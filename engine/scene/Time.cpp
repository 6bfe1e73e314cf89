/*
 * Keeps one clock per engine context. A frame calls BeginFrame once, then takes physics steps by
 * pairing BeginFixedStep with EndFixedStep until the former returns false; time short of a full
 * step stays in the accumulator for the next frame.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState : ContextModule {
  float delta_time = 0;
  float unscaled_delta_time = 0;
  float fixed_delta_time = 0.02f;
  float time_scale = 1;
  double elapsed = 0;
  double unscaled_elapsed = 0;
  // Starts at -1 so that the first BeginFrame makes it 0.
  long frame_count = -1;
  bool in_fixed_step = false;
  double accumulator = 0;
  int steps_this_frame = 0;
};

TimeState& S() { return EngineContext::Current().Get<TimeState>(); }

}  // namespace

float Time::DeltaTime() {
  const TimeState& s = S();
  return s.in_fixed_step ? s.fixed_delta_time * (s.time_scale > 0 ? 1.f : 0.f) : s.delta_time;
}
float Time::UnscaledDeltaTime() { return S().unscaled_delta_time; }
float Time::FixedDeltaTime() { return S().fixed_delta_time; }
void Time::SetFixedDeltaTime(float seconds) {
  ENGINE_ASSERT(seconds > 0, "the fixed step must be positive");
  if (seconds > 0) S().fixed_delta_time = seconds;
}
float Time::TimeScale() { return S().time_scale; }
// Negative scales and NaN both fail the test and become 0.
void Time::SetTimeScale(float scale) { S().time_scale = scale > 0 ? scale : 0; }
double Time::Elapsed() { return S().elapsed; }
double Time::UnscaledElapsed() { return S().unscaled_elapsed; }
long Time::FrameCount() { return S().frame_count; }
bool Time::InFixedStep() { return S().in_fixed_step; }
float Time::FixedAccumulator() { return static_cast<float>(S().accumulator); }

void Time::BeginFrame(float real_seconds) {
  TimeState& s = S();
  // Capped before scaling: 0.5 s at scale 2 gives 1/3 s unscaled and about 0.667 s of game time.
  s.unscaled_delta_time = std::clamp(real_seconds, 0.0f, kMaximumDeltaTime);
  s.delta_time = s.unscaled_delta_time * s.time_scale;
  s.elapsed += s.delta_time;
  s.unscaled_elapsed += s.unscaled_delta_time;
  ++s.frame_count;
  s.accumulator += s.delta_time;
  s.steps_this_frame = 0;
}

bool Time::BeginFixedStep() {
  TimeState& s = S();
  // With 0.05 s waiting and a 0.02 s step, two steps run and 0.01 s stays.
  if (s.accumulator < s.fixed_delta_time) return false;
  // Tested only when another step is due, so a frame that needs exactly 17 steps keeps its
  // remainder.
  if (s.steps_this_frame == kMaxFixedStepsPerFrame) {
    s.accumulator = 0;  // too far behind: drop the backlog rather than spiral
    return false;
  }
  s.accumulator -= s.fixed_delta_time;
  ++s.steps_this_frame;
  s.in_fixed_step = true;
  return true;
}

void Time::EndFixedStep() { S().in_fixed_step = false; }

}  // namespace engine
