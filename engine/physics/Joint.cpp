/*
 * Ties Joint components to Bullet constraints. Activating a joint creates a link and hands it to
 * the physics world as an attachment. The link builds the constraint once the bodies are ready,
 * lets the joint adjust it before a step, and checks afterwards for breaking or drift. The rest
 * pose is kept in the link, so it survives a detach and a new attach but not a deactivation of the
 * joint.
 */
#include "engine/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace internal {

/// The joint's constraint in the physics world, rebuilt whenever one of its bodies is.
class JointLink final : public Attachment {
 public:
  explicit JointLink(Joint& joint) : joint_(joint) {}
  ~JointLink() override { Detach(); }

  // Returns false and builds nothing while a body involved is missing from the simulation or
  // awaiting a rebuild, or when the joint connects a body to itself.
  bool Attach() override {
    Rigidbody* own = joint_.scene_object()->Get<Rigidbody>();
    Record* a = own ? Ready(*own) : nullptr;
    if (!a) return false;
    Rigidbody* other = joint_.connectedBody.Get();
    Record* b = nullptr;
    if (other) {
      b = Ready(*other);
      if (!b || b == a) return false;
    }
    Transform& t = *joint_.transform();
    btTransform pivot = ToBt(t.position(), t.rotation());
    // The pivot carries position and rotation only, so scale is applied here: an anchor of (0, 1,
    // 0) on an object scaled by 2 lies 2 metres from its origin.
    btTransform frame(Basis(), ToBt(joint_.anchor * t.world_scale()));
    btTransform world_frame = pivot * frame;
    // The other side's frame is taken from the poses the first time the joint holds these two
    // bodies and kept in the other object's space, so rebuilding a body (re-parenting a limb, a
    // kinematic switch, a collider change) keeps the rest pose the limits are measured from.
    auto other_pivot = [other] {
      Transform& o = *other->transform();
      return ToBt(o.position(), o.rotation());
    };
    if (!has_other_frame_ || joint_.connectedBody.Id() != built_other_) {
      other_frame_ = other ? other_pivot().inverse() * world_frame : world_frame;
      has_other_frame_ = true;
    }
    built_other_ = joint_.connectedBody.Id();
    // If the bodies have turned 30 degrees apart since the frame was stored, the two world frames
    // differ by those 30 degrees, and the constraint sees a deflection, not a new rest pose.
    btTransform other_world_frame = other ? other_pivot() * other_frame_ : other_frame_;
    btRigidBody& body_a = *a->body();
    btRigidBody& body_b = b ? *b->body() : btTypedConstraint::getFixedBody();
    // Bullet wants the frames in each body's own space. The fixed body sits at the world's origin,
    // so a joint to the world uses the world frame as it is.
    btTransform in_a = body_a.getWorldTransform().inverse() * world_frame;
    btTransform in_b = b ? body_b.getWorldTransform().inverse() * other_world_frame : other_world_frame;
    local_anchor_a_ = in_a.getOrigin();
    local_anchor_b_ = in_b.getOrigin();
    // A joint type that builds its own constraint comes first; a null result leads to the
    // character joint or, failing that, the fixed constraint.
    if (btTypedConstraint* own_kind = joint_.Build(body_a, body_b, in_a, in_b)) {
      constraint_.reset(own_kind);
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(&joint_)) {
      auto* c = new btGeneric6DofSpring2Constraint(body_a, body_b, in_a, in_b, RO_XYZ);
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      float lo = cj->lowTwistLimit.limit * kDeg2Rad, hi = cj->highTwistLimit.limit * kDeg2Rad;
      // The second angle of an XYZ rotation becomes singular at 90 degrees, so a swing of 120 is
      // cut to 85. The sign is dropped, as the limit applies both ways.
      float s1 = std::min(std::abs(cj->swing1Limit.limit), 85.f) * kDeg2Rad;
      float s2 = std::abs(cj->swing2Limit.limit) * kDeg2Rad;
      // Bullet treats a lower limit above the upper one as a free axis, so swapped twist limits
      // are put in order.
      c->setAngularLowerLimit(btVector3(std::min(lo, hi), -s1, -s2));
      c->setAngularUpperLimit(btVector3(std::max(lo, hi), s1, s2));
      auto spring = [c](int dof, const SoftJointLimitSpring& s) {
        // A damper without a spring still enables the axis, to slow the motion without pulling it
        // back.
        if (s.spring <= 0 && s.damper <= 0) return;
        c->enableSpring(dof, true);
        c->setStiffness(dof, s.spring);
        c->setDamping(dof, s.damper);
        c->setEquilibriumPoint(dof, 0);
      };
      // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5: twist about x, then the
      // swings about y and z.
      spring(3, cj->twistLimitSpring);
      spring(4, cj->swingLimitSpring);
      spring(5, cj->swingLimitSpring);
      constraint_.reset(c);
    } else {
      constraint_ = std::make_unique<btFixedConstraint>(body_a, body_b, in_a, in_b);
    }
    // Bullet compares the impulse of one step, so 500 N at a step of 0.02 s gives a threshold of
    // 10. An infinite force keeps Bullet's default.
    if (std::isfinite(joint_.breakForce))
      constraint_->setBreakingImpulseThreshold(joint_.breakForce * Time::step());
    if (joint_.solverIterations > 0) constraint_->setOverrideNumSolverIterations(joint_.solverIterations);
    a_ = a;
    b_ = b;
    PhysicsWorld::Get().AddConstraint(constraint_.get(), a_, b_);
    return true;
  }

  void Detach() override {
    if (!constraint_) return;
    // The world must let go of the constraint before it is freed.
    PhysicsWorld::Get().RemoveConstraint(constraint_.get(), a_, b_);
    constraint_.reset();
    a_ = b_ = nullptr;
  }

  // The null check matters because b_ is null for a joint to the world, and a null record must not
  // match it.
  bool Uses(const Record* r) const override { return r && (r == a_ || r == b_); }

  void PreStep(float) override {
    // Assigning another connected body at run time is noticed here, before the step, and the
    // constraint is rebuilt for the new pair.
    if (joint_.connectedBody.Id() != built_other_) {
      Detach();
      attached = Attach();
    }
    if (constraint_) joint_.BeforeStep(*constraint_);
  }

  void PostStep(float) override {
    if (!constraint_) return;
    // Bullet disables a constraint whose impulse reached the breaking threshold; the joint
    // component is then destroyed with it.
    if (!constraint_->isEnabled()) {
      Log::Info(Str("a joint on \"", joint_.scene_object()->name, "\" broke"));
      Detach();
      World::Destroy(&joint_);
      return;
    }
    auto* cj = dynamic_cast<CharacterJoint*>(&joint_);
    if (!cj || !cj->enableProjection) return;
    btRigidBody* body_a = a_->body();
    btVector3 at_a = body_a->getWorldTransform() * local_anchor_a_;
    btVector3 at_b = b_ ? b_->body()->getWorldTransform() * local_anchor_b_ : local_anchor_b_;
    btVector3 gap = at_b - at_a;
    // Past the allowed drift the whole gap is closed, not just the excess: at 0.3 m with a limit
    // of 0.1 m the body moves 0.3 m. Its rotation and velocity stay as they are.
    if (gap.length() <= cj->projectionDistance) return;
    btTransform w = body_a->getWorldTransform();
    w.setOrigin(w.getOrigin() + gap);
    body_a->setWorldTransform(w);
    // Bullet interpolates poses from this second transform, so it has to move as well.
    body_a->setInterpolationWorldTransform(w);
  }

  bool holding() const { return constraint_ != nullptr; }

 private:
  // A record awaiting a rebuild is refused, since a constraint must not refer to a body that is
  // about to be replaced.
  static Record* Ready(Rigidbody& rb) {
    Record* r = PhysicsWorld::RecordOf(rb);
    return r && r->in_world && !r->needs_rebuild ? r : nullptr;
  }
  btMatrix3x3 Basis() const {
    auto* cj = dynamic_cast<CharacterJoint*>(&joint_);
    if (!cj) {
      const glm::mat3 f = joint_.Frame();
      // glm indexes columns while btMatrix3x3 takes its values row by row, hence the transposed
      // order.
      return btMatrix3x3(f[0].x, f[1].x, f[2].x, f[0].y, f[1].y, f[2].y, f[0].z, f[1].z, f[2].z);
    }
    glm::vec3 x = glm::length(cj->axis) > 1e-6f ? glm::normalize(cj->axis) : glm::vec3(1, 0, 0);
    // Removes the part of the swing axis along the twist axis: with x = (1, 0, 0), a swing axis of
    // (1, 1, 0) becomes (0, 1, 0). Parallel axes leave nothing, so a substitute is chosen and made
    // perpendicular below.
    glm::vec3 y = cj->swingAxis - x * glm::dot(cj->swingAxis, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    y = glm::normalize(y - x * glm::dot(y, x));
    glm::vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  }

  Joint& joint_;
  std::unique_ptr<btTypedConstraint> constraint_;
  Record* a_ = nullptr;
  Record* b_ = nullptr;
  ObjectId built_other_;
  bool has_other_frame_ = false;
  btTransform other_frame_;  // the joint frame in the connected object's space (the world's with none)
  btVector3 local_anchor_a_, local_anchor_b_;
};

}  // namespace internal

Joint::~Joint() {
  // OnDeactivate clears link_, so this acts only on a joint destroyed while still active.
  if (!link_) return;
  internal::PhysicsWorld::Get().RemoveAttachment(*link_);
  delete link_;
}

void Joint::OnActivate() {
  // A repeated activation keeps the existing link and with it the stored rest pose.
  if (link_) return;
  link_ = new internal::JointLink(*this);
  internal::PhysicsWorld::Get().AddAttachment(*link_);
}

void Joint::OnDeactivate() {
  if (!link_) return;
  internal::PhysicsWorld::Get().RemoveAttachment(*link_);
  delete link_;
  link_ = nullptr;
}

bool Joint::IsHolding() const { return link_ && link_->holding(); }

}  // namespace engine
