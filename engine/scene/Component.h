#pragma once
// The base of everything attached to a scene object. The engine calls the lifecycle hooks in the
// frame order of docs/ARCHITECTURE.md; a component overrides the ones it needs.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/RefTraits.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  ~Component() override;
  virtual const TypeInfo& Type() const = 0;

  GameObject* game_object() const { return game_object_; }
  Transform* transform() const;

  /// Whether the component takes part in updates (disabled components get no Update calls).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Starts a timed sequence; it runs until its first wait at once.
  CoroutineId StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Lifecycle bookkeeping, read by the scene layer.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool marked_for_destroy() const { return marked_for_destroy_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Scene;
  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool marked_for_destroy_ = false;
};

}  // namespace engine
