#pragma once
// Game time: the frame's time step, the physics step and its accumulator, time scale and
// counters. The values live in the engine context.
#include "engine/core/EngineContext.h"

namespace engine {

class Time {
 public:
  /// Seconds of scaled game time this frame (the physics step while inside OnPhysicsStep).
  static float frame();
  /// Seconds of real time this frame, capped at kMaxFrame, not scaled.
  static float unscaled_frame();
  /// Seconds of game time between physics steps.
  static float step();
  static void SetStep(float seconds);
  /// Factor from real to game time; 0 stops physics and timed sequences.
  static float scale();
  static void SetScale(float scale);
  /// Seconds of scaled game time since start-up, as of this frame.
  static double elapsed();
  /// Seconds of real time since start-up, as of this frame.
  static double unscaled_elapsed();
  /// Frames begun since start-up; the first frame is 0.
  static long frame_count();
  /// True while OnPhysicsStep and the physics step run.
  static bool in_physics_step();
  /// Seconds of scaled time waiting for the next physics step (0 up to one step); bodies are drawn
  /// this fraction of a step past their last simulated pose.
  static float step_accumulator();
  /// The longest real frame time taken into account, in seconds.
  static constexpr float kMaxFrame = 1.0f / 3.0f;
  /// Physics steps at most per frame: the frame-time cap's worth of 0.02 s steps.
  static constexpr int kMaxStepsPerFrame = 17;

  // Driven by the frame function.
  /// Starts a frame of `real_seconds` and adds its scaled time to the step accumulator.
  static void BeginFrame(float real_seconds);
  /// Takes one physics step's time from the accumulator if a step is due this frame.
  static bool BeginPhysicsStep();
  static void EndPhysicsStep();
};

}  // namespace engine
