#pragma once
// The loaded scenes and the lifecycle that runs over them: creation, OnStart, the frame phases,
// timed sequences and the end-of-frame destroys. The frame function (engine/app) calls the phases.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

struct PendingLinks;

class World {
 public:
  /// The scene the game is playing; never null after start-up.
  static Scene& Active();
  /// Objects moved here by KeepAcrossScenes survive scene changes.
  static Scene& Persistent();
  /// Where templates live: copied from, never run.
  static Scene& Templates();

  /// Unloads the active scene (its objects get OnDeactivate and OnDestroy) and makes `scene` active,
  /// waking its objects.
  static void ReplaceActive(std::unique_ptr<Scene> scene);
  /// Unloads everything (end of the program or of a test).
  static void Shutdown();

  /// Copies `original` and its subtree; see docs/ARCHITECTURE.md for what is copied and re-pointed.
  /// The copy's scene links are re-pointed at once (a link its scene lacks is a log line).
  static SceneObject* Clone(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
  static SceneObject* Clone(const SceneObject& original, Transform* parent = nullptr);
  /// Copies into a given scene (content loading builds scenes before they are active). With
  /// `links`, the fields holding scene links are added there for the caller to resolve once the
  /// scene is complete; without, they are resolved at once (never in the template store).
  static SceneObject* CloneInto(Scene& scene, const SceneObject& original, Transform* parent = nullptr,
                                PendingLinks* links = nullptr);
  /// Marks an object (with its subtree) or a single component for destruction at the end of the frame.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  /// Moves a root object (and its subtree) to the persistent scene.
  static void KeepAcrossScenes(SceneObject* object);

  /// Every component of type T on active objects of the live scenes.
  template <class T>
  static std::vector<T*> FindAll(bool include_inactive = false) {
    std::vector<T*> out;
    ForEachLiveObject([&](SceneObject& o) {
      if (!include_inactive && !o.active_in_hierarchy()) return;
      for (T* t : o.GetAll<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  static T* FindFirst() {
    T* found = nullptr;
    ForEachLiveObject([&](SceneObject& o) {
      if (!found && o.active_in_hierarchy()) found = o.Get<T>();
    });
    return found;
  }
  static void ForEachLiveObject(const std::function<void(SceneObject&)>& fn);

  // Frame phases, in order. Each visits only the components that take part in it: those waiting to
  // start, and those whose class defines the phase's hook (see docs/ARCHITECTURE.md, "The frame").
  static void RunOnStart();
  static void RunOnPhysicsStep();
  static void RunOnFrame();
  static void RunRoutines();
  static void RunOnLateFrame();
  static void ProcessDestroyed();

  /// The frame systems in frame order: every system made so far in this context (a system joins
  /// when it is made, see EngineSystem.h), the ones that are always made included.
  static const std::vector<EngineSystem*>& Systems();
  /// Puts `in` in the place of `out` in the frame (benchmarks time a system through a proxy).
  static void SwapSystem(EngineSystem* out, EngineSystem* in);

  /// Tells every system of an object whose parent changed (physics rebuilds the affected bodies).
  static void NotifyHierarchyChanged(SceneObject& object);

  // Used by the scene layer.
  /// The place of an object a scene takes in, after every earlier one's.
  static uint64_t NextSceneOrder();
  /// Objects moved between scenes: the phase lists take their new order before the next phase.
  static void SceneOrderChanged();
  static bool LifecycleSuspended();
  static void Wake(SceneObject& object);
  static RoutineId AddRoutine(Component& owner, Routine coroutine);
  static void StopRoutine(RoutineId id);
  static void StopRoutinesOf(const Component& owner);
  /// Number of running timed sequences (for tests and the dump).
  static size_t RoutineCount();

 private:
  friend class LifecycleBatch;
  static void SuspendLifecycle();
  static void ResumeLifecycle();
  static void DestroyNow(SceneObject& root);
};

/// While one is alive, new objects in live scenes wait; at its end they wake in creation order.
/// Content loading and Clone use it so references are set before OnCreate runs.
class LifecycleBatch {
 public:
  LifecycleBatch() { World::SuspendLifecycle(); }
  ~LifecycleBatch() { World::ResumeLifecycle(); }
  LifecycleBatch(const LifecycleBatch&) = delete;
  LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

// The familiar free functions.
inline SceneObject* Clone(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr) {
  return World::Clone(original, position, rotation, parent);
}
inline void Destroy(SceneObject* object) {
  World::Destroy(object);
}
inline void Destroy(Component* component) { World::Destroy(component); }

}  // namespace engine
