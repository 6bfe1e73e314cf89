#pragma once
// The base of everything attached to a scene object. The engine calls the lifecycle hooks in the
// frame order of docs/ARCHITECTURE.md; a component overrides the ones it needs.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/RefTraits.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  ~Component() override;
  virtual const TypeInfo& Type() const = 0;

  SceneObject* scene_object() const { return scene_object_; }
  Transform* transform() const;

  /// This component as a T (its own class, a base class or an interface it implements), or null:
  /// what dynamic_cast answers, read from a table of the component's class.
  template <class T>
  T* As() const;

  /// Whether the component takes part in updates (disabled components get no OnFrame calls).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Starts a timed sequence; it runs until its first wait at once.
  RoutineId StartRoutine(Routine coroutine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Lifecycle hooks.
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnTriggerLeft(Collider& /*other*/) {}

  // Lifecycle bookkeeping, read by the scene layer.
  bool created() const { return created_; }
  bool started() const { return started_; }
  bool marked_for_destroy() const { return marked_for_destroy_; }

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;
  friend class Scene;
  template <class T>
  T* LearnCast(uint32_t number) const;

  SceneObject* scene_object_ = nullptr;
  /// The cast table of the component's class, set once it is attached (fully constructed).
  detail::CastRow* cast_row_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activate_called_ = false;  // OnActivate ran and OnDeactivate has not yet
  bool marked_for_destroy_ = false;
};

namespace detail {

/// The per-frame steps a component class may define (TypeInfo::lifecycle_hooks).
enum LifecycleHook : uint32_t {
  kHookPhysicsStep = 1u << 0,
  kHookFrame = 1u << 1,
  kHookLateFrame = 1u << 2,
};

/// A class defines a step when it (or a base below Component) overrides the hook.
template <class T>
uint32_t LifecycleHooksOf() {
  uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) hooks |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) hooks |= kHookLateFrame;
  return hooks;
}

}  // namespace detail

template <class T>
T* Component::As() const {
  using U = std::remove_cv_t<T>;
  auto* self = const_cast<Component*>(this);
  if constexpr (std::is_same_v<U, Component>) {
    return self;
  } else {
    const uint32_t number = detail::CastNumber<U>();
    const std::vector<int32_t>* offsets = cast_row_ ? &cast_row_->offsets : nullptr;
    const int32_t offset =
        offsets && number < offsets->size() ? (*offsets)[number] : detail::kCastUnknown;
    if (offset == detail::kCastUnknown) return LearnCast<U>(number);
    if (offset == detail::kCastNone) return nullptr;
    if constexpr (std::is_base_of_v<Component, U>)
      return static_cast<U*>(self);
    else
      return reinterpret_cast<U*>(reinterpret_cast<char*>(self) + offset);
  }
}

template <class T>
T* Component::LearnCast(uint32_t number) const {
  T* cast = dynamic_cast<T*>(const_cast<Component*>(this));
  if (!cast_row_) return cast;  // not attached yet: its class may still be under construction
  auto& offsets = cast_row_->offsets;
  if (number >= offsets.size()) offsets.resize(number + 1, detail::kCastUnknown);
  offsets[number] = cast ? int32_t(reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(this))
                         : detail::kCastNone;
  return cast;
}

}  // namespace engine
