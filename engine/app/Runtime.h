#pragma once
// The frame function. A backend calls Frame once per displayed frame (the desktop loop, the
// browser's main-loop callback, the headless runner); nothing in it blocks.
#include <functional>

namespace engine {

class Runtime {
 public:
  /// Runs one frame of `real_seconds`: input, Start, fixed steps (FixedUpdate, physics, triggers),
  /// Update, timed sequences, LateUpdate, end-of-frame destroys, a requested scene change, render.
  static void Frame(float real_seconds);
  /// Called at the end of each frame to draw it (not set headless).
  static void SetRenderer(std::function<void()> render);
  /// Called at the start of each frame, before input advances, to feed events (scripts, backends).
  static void SetEventSource(std::function<void()> poll);
  /// Seconds of scaled time waiting for the next fixed step.
  static float FixedAccumulator();
  /// Clears the accumulator and the frame hooks (tests).
  static void Reset();
};

}  // namespace engine
