#pragma once
// The base of every collision shape on a scene object. A collider belongs to the nearest Rigidbody
// on its object or an ancestor (stopping at the first one); colliders without one are static.
#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
namespace internal {
struct Record;
class PhysicsWorld;
}  // namespace internal

/// The numbers a collider's shape is built from; a change of any of them rebuilds the shape.
struct ShapeParams {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  /// Offset of the shape in the object's local space, in metres (scaled with the object).
  glm::vec3 center{0.f};
  /// Box: size; sphere: (radius); capsule: (radius, height, direction); mesh: (data version).
  glm::vec3 dims{1.f};
  bool operator==(const ShapeParams&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEntered, OnTriggerLeft) and pushes nothing.
  bool isTrigger = false;

  /// The world-space box around the shape as the physics world has it (empty when not simulated).
  Bounds bounds() const;
  /// The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  /// What the shape is built from.
  virtual ShapeParams Params() const = 0;

  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  /// The physics world's record of this collider (null when not simulated).
  internal::Record* record() const { return record_; }

 private:
  friend class internal::PhysicsWorld;
  internal::Record* record_ = nullptr;
  int child_index_ = -1;
  int list_slot_ = -1;  // place in the physics world's list of colliders
  bool registered_ = false;
  // What the physics world last built this collider's shape from.
  ShapeParams built_params_;
  bool built_as_trigger_ = false;
};

}  // namespace engine
