#pragma once
// Game time: the frame's time step, the fixed physics step, time scale and counters.

namespace engine {

class Time {
 public:
  /// Seconds of scaled game time this frame (the fixed step while inside FixedUpdate).
  static float DeltaTime();
  /// Seconds of real time this frame, capped at MaximumDeltaTime, not scaled.
  static float UnscaledDeltaTime();
  /// Seconds of game time between physics steps.
  static float FixedDeltaTime() { return fixed_delta_time_; }
  static void SetFixedDeltaTime(float seconds) { fixed_delta_time_ = seconds; }
  /// Factor from real to game time; 0 stops physics and timed sequences.
  static float TimeScale() { return time_scale_; }
  static void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
  /// Seconds of scaled game time since start-up, as of this frame.
  static double Elapsed() { return elapsed_; }
  /// Seconds of real time since start-up, as of this frame.
  static double UnscaledElapsed() { return unscaled_elapsed_; }
  /// Frames begun since start-up; the first frame is 0.
  static long FrameCount() { return frame_count_; }
  /// True while FixedUpdate and the physics step run.
  static bool InFixedStep() { return in_fixed_step_; }
  /// The longest real frame time taken into account, in seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Driven by the frame function.
  static void BeginFrame(float real_seconds);
  static void SetInFixedStep(bool in_step) { in_fixed_step_ = in_step; }
  static void Reset();

 private:
  static inline float delta_time_ = 0;
  static inline float unscaled_delta_time_ = 0;
  static inline float fixed_delta_time_ = 0.02f;
  static inline float time_scale_ = 1;
  static inline double elapsed_ = 0;
  static inline double unscaled_elapsed_ = 0;
  static inline long frame_count_ = -1;
  static inline bool in_fixed_step_ = false;
};

}  // namespace engine
