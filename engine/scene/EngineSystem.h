#pragma once
// An engine subsystem that takes part in the frame (physics, audio, the interface, rendering).
// Each lives in the engine context as a module and joins the frame when it is made (for most, when
// something first asks for it); ENGINE_ALWAYS_MAKE_SYSTEM makes one in every context, before its
// first frame, even when nothing asks. Its hooks are the one way the world tells subsystems of a
// scene change and of a change of the hierarchy.
#include "engine/core/EngineContext.h"

namespace engine {

class Scene;

class SceneObject;

class EngineSystem {
 public:
  /// Joins the frame of the current engine context; the destructor leaves it.
  EngineSystem();
  virtual ~EngineSystem();
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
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
  /// A scene change: before the old scene's objects are destroyed, and once the new scene is the
  /// active one (its objects wake after this).
  virtual void SceneUnloading(Scene& /*scene*/) {}
  virtual void SceneLoaded(Scene& /*scene*/) {}
  /// `object`'s parent or place among its siblings changed.
  virtual void HierarchyChanged(SceneObject& /*object*/) {}
};

namespace system_registry {
using Factory = void (*)();
/// Adds a subsystem type that every engine context makes (called from static initialisers).
void Add(Factory make);
template <class T>
void Make() {
  EngineContext::Current().Get<T>();
}
}  // namespace system_registry

/// In a .cpp: every engine context makes `Type` (an EngineSystem and a ContextModule) before its
/// first frame or scene change, whether or not anything asks for it.
#define ENGINE_ALWAYS_MAKE_SYSTEM(Type)                            \
  [[maybe_unused]] static const bool engine_system_always_##Type = \
      (::engine::system_registry::Add(&::engine::system_registry::Make<Type>), true)

}  // namespace engine
