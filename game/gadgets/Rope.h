#pragma once
// A rope from a point on the prop it sits on to a point on another prop or in the world. It pulls
// only when taut (a rope joint of `length`) and is drawn as a line of `thickness` that sags by its
// slack. The delete mode cuts it when aimed at the line (DistanceToRay).
#include <vector>

#include "game/gadgets/Tie.h"

namespace engine {
class RopeJoint;
}

namespace game {

class Rope : public Tie {
  ENGINE_COMPONENT(Rope)
 public:
  static void Reflect(engine::Reflector<Rope>& r);

  /// Length, metres (the tool gives it the distance when the panel says 0).
  float length = 0;
  /// The drawn line's thickness, metres.
  float thickness = 0.05f;
  /// The owner's end in the owner's local space.
  glm::vec3 own_end{0.f};
  /// The other end in the other prop's local space, or a world point with `to_world`.
  glm::vec3 other_end{0.f};
  /// The joint on the owner's object, made as the rope starts.
  engine::Ref<engine::RopeJoint> joint;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
  void OnDeactivate() override;

  /// The two ends in the world now.
  glm::vec3 OwnEndInWorld() const;
  glm::vec3 OtherEndInWorld() const;
  /// The points of the drawn line, from the owner's end to the other's.
  std::vector<glm::vec3> LinePoints() const;
  /// The nearest the drawn line comes to the ray from `origin` along unit `direction` within
  /// `reach` metres, or a negative value when it lies behind the origin or beyond the reach.
  float DistanceToRay(glm::vec3 origin, glm::vec3 direction, float reach, float* along = nullptr) const;

 protected:
  engine::Component* TieJoint() const override;

 private:
  /// The other end in the space of the object of `body`, the joint's other anchor (the world's with none).
  glm::vec3 OtherEndOn(const engine::Rigidbody* body) const;
  /// The line's pieces: free objects of their own, so welds, copies and saves pass them by.
  std::vector<engine::Ref<engine::SceneObject>> pieces_;
};

}  // namespace game
