#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {

float Time::DeltaTime() { return in_fixed_step_ ? fixed_delta_time_ * (time_scale_ > 0 ? 1.f : 0.f) : delta_time_; }
float Time::UnscaledDeltaTime() { return unscaled_delta_time_; }

void Time::BeginFrame(float real_seconds) {
  unscaled_delta_time_ = std::clamp(real_seconds, 0.0f, kMaximumDeltaTime);
  delta_time_ = unscaled_delta_time_ * time_scale_;
  elapsed_ += delta_time_;
  unscaled_elapsed_ += unscaled_delta_time_;
  ++frame_count_;
}

void Time::Reset() {
  delta_time_ = unscaled_delta_time_ = 0;
  fixed_delta_time_ = 0.02f;
  time_scale_ = 1;
  elapsed_ = unscaled_elapsed_ = 0;
  frame_count_ = -1;
  in_fixed_step_ = false;
}

}  // namespace engine
