#pragma once
// A scene owns its scene objects. The live scenes (the active one and the one that survives
// scene loads) run the lifecycle; the template store holds templates that never run.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Position in the build list, or -1 for scenes outside it.
  int build_index = -1;
  /// The scene's settings block from content (the control scheme, for example).
  nlohmann::json settings = nlohmann::json::object();
  bool live() const { return live_; }

  /// A new object at the root (or under a parent), with a Transform; awake at once in a live scene
  /// unless a LifecycleBatch is open.
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);

  /// Root objects in order.
  const std::vector<SceneObject*>& roots() const { return roots_; }
  /// Every object the scene holds, in creation order.
  size_t object_count() const { return objects_.size(); }
  SceneObject* object(size_t i) const { return objects_[i].get(); }
  /// An object by a path of names from the root ("Canvas/Panel"), or null.
  SceneObject* FindPath(std::string_view path) const;

 private:
  friend class World;
  friend class Transform;
  friend class SceneObject;
  void AddRoot(SceneObject* object);
  void RemoveRoot(SceneObject* object);
  /// Moves an object and its subtree into another scene; the caller fixes the root lists.
  void MoveSubtreeTo(SceneObject* root, Scene& target);
  /// Frees objects marked as freed (after their destroy hooks ran).
  void Compact();

  std::string name_;
  bool live_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
