#pragma once
// Game time: the frame's time step, the fixed physics step and its accumulator, time scale and
// counters. The values live in the engine context.
#include "engine/core/EngineContext.h"

namespace engine {

class Time {
 public:
  /// Seconds of scaled game time this frame (the fixed step while inside FixedUpdate).
  static float DeltaTime();
  /// Seconds of real time this frame, capped at MaximumDeltaTime, not scaled.
  static float UnscaledDeltaTime();
  /// Seconds of game time between physics steps.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  /// Factor from real to game time; 0 stops physics and timed sequences.
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Seconds of scaled game time since start-up, as of this frame.
  static double Elapsed();
  /// Seconds of real time since start-up, as of this frame.
  static double UnscaledElapsed();
  /// Frames begun since start-up; the first frame is 0.
  static long FrameCount();
  /// True while FixedUpdate and the physics step run.
  static bool InFixedStep();
  /// Seconds of scaled time waiting for the next fixed step (0 up to one step); bodies are drawn
  /// this fraction of a step past their last simulated pose.
  static float FixedAccumulator();
  /// The longest real frame time taken into account, in seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  /// Fixed steps at most per frame: the frame-time cap's worth of 0.02 s steps.
  static constexpr int kMaxFixedStepsPerFrame = 17;

  // Driven by the frame function.
  /// Starts a frame of `real_seconds` and adds its scaled time to the fixed-step accumulator.
  static void BeginFrame(float real_seconds);
  /// Takes one fixed step's time from the accumulator if a step is due this frame.
  static bool BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
