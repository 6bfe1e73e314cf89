/*
 * Holds two points within a rope's length through a custom Bullet constraint. Build fixes both
 * ends in the bodies' local frames and picks the length, and BeforeStep passes on later changes to
 * it. While solving, Bullet asks getInfo1 how many rows are needed and calls getInfo2 to fill the
 * row only when there is one, so a slack rope costs no solver work.
 */
#include "engine/physics/RopeJoint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/SceneObject.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(RopeJoint)

void RopeJoint::Reflect(Reflector<RopeJoint>& r) {
  r.Field("connectedBody", &RopeJoint::connectedBody)
      .Field("anchor", &RopeJoint::anchor)
      .Field("breakForce", &RopeJoint::breakForce)
      .Field("solverIterations", &RopeJoint::solverIterations)
      .Field("connectedAnchor", &RopeJoint::connectedAnchor)
      .Field("length", &RopeJoint::length);
}

namespace {

/// One row that keeps two points within a distance and only ever pulls them together: while the
/// rope is slack it gives the solver nothing to do.
class RopeConstraint final : public btTypedConstraint {
 public:
  RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& in_a, const btVector3& in_b, btScalar length)
      : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a, b), in_a_(in_a), in_b_(in_b), length_(length) {}

  /// False when the rope already had that length.
  bool SetLength(btScalar length) {
    if (length == length_) return false;
    length_ = length;
    return true;
  }

  void getInfo1(btConstraintInfo1* info) override {
    const btVector3 gap = End(m_rbB, in_b_) - End(m_rbA, in_a_);
    // Squares are compared to spare a root: length 5 and a gap of 6 give 36 > 25, so one row. The
    // epsilon test matters for a rope of zero length, as getInfo2 divides by the distance.
    const bool taut = gap.length2() > length_ * length_ && gap.length2() > SIMD_EPSILON;
    info->m_numConstraintRows = taut ? 1 : 0;
    info->nub = taut ? 5 : 6;
  }

  void getInfo2(btConstraintInfo2* info) override {
    const btVector3 at_a = End(m_rbA, in_a_), at_b = End(m_rbB, in_b_);
    const btVector3 gap = at_b - at_a;
    const btScalar distance = gap.length();
    const btVector3 n = gap / distance;
    const btVector3 ra = at_a - m_rbA.getCenterOfMassPosition();
    const btVector3 rb = at_b - m_rbB.getCenterOfMassPosition();
    // The axis n points from A to B, so a positive impulse draws A towards B; B's entries carry
    // the opposite sign to draw it back.
    const btVector3 angular_a = ra.cross(n), angular_b = rb.cross(n);
    for (int k = 0; k < 3; ++k) {
      info->m_J1linearAxis[k] = n[k];
      info->m_J1angularAxis[k] = angular_a[k];
      info->m_J2linearAxis[k] = -n[k];
      info->m_J2angularAxis[k] = -angular_b[k];
    }
    // The closing speed asked of the solver: at 50 steps a second, erp 0.2 and 0.1 m of
    // overstretch it is 50 × 0.2 × 0.1 = 1 m/s.
    info->m_constraintError[0] = info->fps * info->erp * (distance - length_);
    info->m_lowerLimit[0] = 0;  // a rope pulls, never pushes
    info->m_upperLimit[0] = SIMD_INFINITY;
  }

  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  static btVector3 End(const btRigidBody& body, const btVector3& local) { return body.getWorldTransform() * local; }

  btVector3 in_a_, in_b_;
  btScalar length_;
};

}  // namespace

glm::vec3 RopeJoint::OwnEnd() const { return transform()->PointToWorld(anchor); }

glm::vec3 RopeJoint::OtherEnd() const {
  const Rigidbody* other = connectedBody.Get();
  return other ? other->transform()->PointToWorld(connectedAnchor) : connectedAnchor;
}

btTypedConstraint* RopeJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                    const btTransform&) const {
  // The second end comes from connectedAnchor, so the frame passed in for b is ignored.
  const btVector3 in_b = b.getWorldTransform().inverse() * internal::ToBt(OtherEnd());
  const btScalar initial = (b.getWorldTransform() * in_b - a.getWorldTransform() * in_a.getOrigin()).length();
  return new RopeConstraint(a, b, in_a.getOrigin(), in_b, length > 0.f ? length : initial);
}

void RopeJoint::BeforeStep(btTypedConstraint& constraint) {
  // A rope let out or hauled in wakes what hangs on it: a sleeping body would never feel the change.
  if (length > 0.f && static_cast<RopeConstraint&>(constraint).SetLength(length)) {
    constraint.getRigidBodyA().activate();
    constraint.getRigidBodyB().activate();
  }
}

}  // namespace engine
