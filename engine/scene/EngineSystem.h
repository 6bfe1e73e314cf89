#pragma once
// An engine subsystem that takes part in the frame (physics, audio, particles, rendering).

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Lower runs first within each phase.
  virtual int Order() const { return 0; }
  /// After input is polled, before Start and the fixed steps.
  virtual void BeginFrame() {}
  /// One physics step of `seconds`, after every FixedUpdate of the step.
  virtual void FixedStep(float /*seconds*/) {}
  /// After this frame's physics steps (none or several), before Update.
  virtual void AfterFixedSteps() {}
  /// After LateUpdate and the timed sequences.
  virtual void LateFrame() {}
  /// Before a scene's objects are destroyed on unload, and after a new scene is awake.
  virtual void SceneUnloading(Scene& /*scene*/) {}
  virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
