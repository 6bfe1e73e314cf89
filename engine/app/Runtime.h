#pragma once
// The frame function. A backend calls Frame once per displayed frame (the desktop loop, the
// browser's main-loop callback, the headless runner); nothing in it blocks.

namespace engine {

/// What drives a frame from outside: the runner's script and the window.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  /// Before input advances: feed this frame's events (script lines).
  virtual void FeedEvents() {}
  /// After the end-of-frame work and any scene change: draw.
  virtual void Render() {}
};

class Runtime {
 public:
  /// Runs one frame of `real_seconds`: input, OnStart, physics steps (OnPhysicsStep, physics,
  /// triggers), OnFrame, routines, OnLateFrame, end-of-frame destroys, a requested scene change, render.
  static void Frame(float real_seconds, FrameHost* host = nullptr);
};

}  // namespace engine
