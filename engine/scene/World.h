#pragma once
// The loaded scenes and the lifecycle that runs over them: creation, Start, the update phases,
// timed sequences and the end-of-frame destroys. The frame function (engine/app) calls the phases.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

class World {
 public:
  /// The scene the game is playing; never null after start-up.
  static Scene& Active();
  /// Objects moved here by DontDestroyOnLoad survive scene changes.
  static Scene& Persistent();
  /// Where templates live: copied from, never run.
  static Scene& Templates();

  /// Unloads the active scene (its objects get OnDisable and OnDestroy) and makes `scene` active,
  /// waking its objects.
  static void ReplaceActive(std::unique_ptr<Scene> scene);
  /// Unloads everything (end of the program or of a test).
  static void Shutdown();

  /// Copies `original` and its subtree; see docs/ARCHITECTURE.md for what is copied and re-pointed.
  static GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Copies into a given scene (content loading builds scenes before they are active).
  static GameObject* InstantiateIn(Scene& scene, const GameObject& original, Transform* parent = nullptr);
  /// Marks an object (with its subtree) or a single component for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  /// Moves a root object (and its subtree) to the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);

  /// Every component of type T on active objects of the live scenes.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
    std::vector<T*> out;
    ForEachLiveObject([&](GameObject& o) {
      if (!include_inactive && !o.active_in_hierarchy()) return;
      for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  static T* FindObjectOfType() {
    T* found = nullptr;
    ForEachLiveObject([&](GameObject& o) {
      if (!found && o.active_in_hierarchy()) found = o.GetComponent<T>();
    });
    return found;
  }
  static void ForEachLiveObject(const std::function<void(GameObject&)>& fn);

  // Frame phases, in order.
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunCoroutines();
  static void RunLateUpdate();
  static void ProcessDestroyed();

  // Engine subsystems.
  static void AddSystem(EngineSystem* system);
  static void RemoveSystem(EngineSystem* system);
  static const std::vector<EngineSystem*>& Systems();

  /// Called with an object whose parent changed (physics rebuilds the affected bodies).
  static void AddHierarchyListener(std::function<void(GameObject&)> listener);
  static void NotifyHierarchyChanged(GameObject& object);

  // Used by the scene layer.
  static bool LifecycleSuspended();
  static void Wake(GameObject& object);
  static CoroutineId AddCoroutine(Component& owner, Coroutine coroutine);
  static void StopCoroutine(CoroutineId id);
  static void StopCoroutinesOf(const Component& owner);
  /// Number of running timed sequences (for tests and the dump).
  static size_t CoroutineCount();

 private:
  friend class LifecycleBatch;
  static void SuspendLifecycle();
  static void ResumeLifecycle();
  static void DestroyNow(GameObject& root);
};

/// While one is alive, new objects in live scenes wait; at its end they wake in creation order.
/// Content loading and Instantiate use it so references are set before Awake runs.
class LifecycleBatch {
 public:
  LifecycleBatch() { World::SuspendLifecycle(); }
  ~LifecycleBatch() { World::ResumeLifecycle(); }
  LifecycleBatch(const LifecycleBatch&) = delete;
  LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

// The familiar free functions.
inline GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr) {
  return World::Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* object) { World::Destroy(object); }
inline void Destroy(Component* component) { World::Destroy(component); }

}  // namespace engine
