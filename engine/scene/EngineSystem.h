#pragma once
// An engine subsystem that takes part in the frame (physics, audio, particles, rendering). Each
// lives in the engine context as a module; ENGINE_REGISTER_SYSTEM makes it in every context.
#include "engine/core/EngineContext.h"

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Lower runs first within each phase.
  virtual int Order() const { return 0; }
  /// After input is polled, before OnStart and the physics steps.
  virtual void BeginFrame() {}
  /// One physics step of `seconds`, after every OnPhysicsStep of the step.
  virtual void PhysicsStep(float /*seconds*/) {}
  /// After this frame's physics steps (none or several), before OnFrame.
  virtual void AfterPhysicsSteps() {}
  /// After OnLateFrame and the timed sequences.
  virtual void LateFrame() {}
  /// Before a scene's objects are destroyed on unload, and after a new scene is awake.
  virtual void SceneUnloading(Scene& /*scene*/) {}
  virtual void SceneLoaded(Scene& /*scene*/) {}
};

namespace system_registry {
using Factory = EngineSystem* (*)();
/// Adds a subsystem type that every engine context gets (called from static initialisers).
void Add(Factory make);
template <class T>
EngineSystem* Make() {
  return &EngineContext::Current().Get<T>();
}
}  // namespace system_registry

/// In a .cpp: makes `Type` (an EngineSystem and a ContextModule) part of every engine context's frame.
#define ENGINE_REGISTER_SYSTEM(Type)                                   \
  [[maybe_unused]] static const bool engine_system_registered_##Type = \
      (::engine::system_registry::Add(&::engine::system_registry::Make<Type>), true)

}  // namespace engine
