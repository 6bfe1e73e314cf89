#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)
 public:
  static void Reflect(Reflector<Transform>&) {}

  // World pose.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  /// World rotation as Euler angles in degrees (Z, then X, then Y), each in 0..360.
  glm::vec3 euler_angles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& world_position, const glm::quat& world_rotation);
  /// The product of the scales up the hierarchy (exact without rotated non-uniform parents).
  glm::vec3 world_scale() const;

  // Pose relative to the parent.
  const glm::vec3& local_position() const { return local_position_; }
  void SetLocalPosition(const glm::vec3& local);
  const glm::quat& local_rotation() const { return local_rotation_; }
  void SetLocalRotation(const glm::quat& local);
  glm::vec3 local_euler_angles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& local_scale() const { return local_scale_; }
  void SetLocalScale(const glm::vec3& scale);

  /// The object's +z, +x and +y axes in world space.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void SetForward(const glm::vec3& direction);

  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 PointToWorld(const glm::vec3& local) const;
  glm::vec3 PointToLocal(const glm::vec3& world) const;
  glm::vec3 DirectionToWorld(const glm::vec3& local) const;
  glm::vec3 DirectionToLocal(const glm::vec3& world) const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  /// Turns by Euler angles in degrees, about the object's own axes or the world's.
  void Rotate(const glm::vec3& degrees, Space space = Space::Self);
  void LookAt(const glm::vec3& target, const glm::vec3& world_up = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Moves under a new parent (null: to the scene's root), keeping the world pose or the local one.
  void SetParent(Transform* parent, bool keep_world_pose = true);
  Transform* root();
  size_t child_count() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by a path of names ("Body/Arm"), or null.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  size_t sibling_index() const;
  void SetSiblingIndex(size_t index);
  /// Calls fn for this transform and then its descendants, depth first in child order.
  template <class Fn>
  void ForEachInSubtree(Fn&& fn) {
    std::vector<Transform*> pending{this};  // its own stack: any depth is safe
    while (!pending.empty()) {
      Transform* t = pending.back();
      pending.pop_back();
      fn(*t);
      pending.insert(pending.end(), t->children_.rbegin(), t->children_.rend());
    }
  }

  /// Bumped whenever this transform's world pose may have changed (its own or an ancestor's move).
  unsigned long world_version() const { return world_version_; }

  /// Counts a watcher of this transform (the physics world watches sleeping bodies and static
  /// colliders instead of polling them): while it has any, each change of its world pose lists it,
  /// once until taken, for TakeWatchedMoves.
  void Watch() { ++watchers_; }
  void Unwatch() {
    if (watchers_ > 0) --watchers_;
  }
  /// The watched transforms whose world pose changed since the last call, each once, in the order
  /// of their first change; destroyed ones are left out.
  static std::vector<Transform*> TakeWatchedMoves();

 private:
  friend class SceneObject;
  friend class Scene;
  friend class World;
  void MarkChanged();
  /// Lists this watched transform as moved.
  void ListMove();
  void UpdateWorld() const;
  void UpdateOwnWorld() const;  // from the parent's world pose, which must be current

  glm::vec3 local_position_{0.f};
  glm::quat local_rotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 local_scale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned long world_version_ = 1;
  unsigned watchers_ = 0;
  bool move_listed_ = false;

  mutable bool world_dirty_ = true;
  mutable glm::mat4 local_to_world_{1.f};
  mutable glm::quat world_rotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
