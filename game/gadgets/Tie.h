#pragma once
// What axles and ropes have in common: a component on one prop (the owner) that joins its body to
// the body of another prop's group, or to the world. A tie lives between groups, never inside one:
// each physics step it follows the other end to whichever body now carries it (a weld moves a prop
// onto another body, its undo moves it back), and it cuts itself, joint and all, when the other end
// is deleted.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "game/core/TieDeclaration.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Tie : public engine::Component {
 public:

  /// The prop or limb at the other end; unset with `to_world`.
  engine::Ref<engine::Transform> other;
  /// Whether the other end is a point in the world.
  bool to_world = false;

  /// The body the other end is held by now (its group's root body), or null for the world.
  engine::Rigidbody* OtherBody() const;
  /// Whether the other end was deleted (or is on its way out).
  bool OtherEndLost() const;
  /// Cuts the tie: the component and its joint go at the end of the frame.
  void Cut();
  /// Whether `t` is the owner or the other end.
  bool Joins(const engine::Transform* t) const;

 protected:
  /// The joint the tie keeps, destroyed with it.
  virtual engine::Component* TieJoint() const = 0;
};

/// The ties on `object` and beneath it.
std::vector<Tie*> TiesIn(engine::SceneObject& object);

}  // namespace game
