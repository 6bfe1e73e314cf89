#pragma once
// The one way a class-wide `Instance` is kept (the registry's, the advertising hook's, the main
// menu's): the instance's id in a module of the engine context, so a reset clears it, read through
// a handle, so it reads null once the instance's object is gone.
//
//   static ScriptHelper* Instance() { return ClassInstance<ScriptHelper>::Get(); }
//   void OnCreate() override { ClassInstance<ScriptHelper>::Set(this); }
#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"

namespace game {

template <class T>
class ClassInstance {
 public:
  /// The instance, or null when none was set or it is gone.
  static T* Get() { return engine::Ref<T>::FromId(Slot().id).Get(); }
  /// Makes `instance` the class's instance (null clears it).
  static void Set(T* instance) { Slot().id = instance ? instance->Id() : engine::ObjectId{}; }

 private:
  struct State : engine::ContextModule {
    engine::ObjectId id;
  };
  static State& Slot() { return engine::EngineContext::Current().Get<State>(); }
};

}  // namespace game
