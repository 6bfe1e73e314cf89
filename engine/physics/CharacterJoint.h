#pragma once
// A ball joint for ragdoll limbs: twist about `axis` between two limits, swing about `swingAxis`
// and the axis across both, each within a limit; springs pull the limb back to its rest pose.
#include "engine/physics/Joint.h"

namespace engine {

/// One angular limit, degrees.
struct SoftJointLimit {
  float limit = 0.f;
  float bounciness = 0.f;
  float contactDistance = 0.f;
};

/// Spring (N·m/rad) and damper (N·m·s/rad) towards the rest pose.
struct SoftJointLimitSpring {
  float spring = 0.f;
  float damper = 0.f;
};

class CharacterJoint final : public Joint {
  ENGINE_COMPONENT(CharacterJoint)
 public:
  static void Reflect(Reflector<CharacterJoint>& r);

  /// Twist axis in this object's local space.
  glm::vec3 axis{1.f, 0.f, 0.f};
  /// Swing axis in this object's local space (made perpendicular to `axis`).
  glm::vec3 swingAxis{0.f, 1.f, 0.f};
  SoftJointLimit lowTwistLimit{-20.f};
  SoftJointLimit highTwistLimit{70.f};
  /// Swing about swingAxis, ± degrees.
  SoftJointLimit swing1Limit{40.f};
  /// Swing about the third axis, ± degrees.
  SoftJointLimit swing2Limit{40.f};
  SoftJointLimitSpring twistLimitSpring;
  SoftJointLimitSpring swingLimitSpring;
  /// Pulls this body back onto the joint when it drifts further than projectionDistance.
  bool enableProjection = false;
  /// Drift allowed before projection, metres.
  float projectionDistance = 0.1f;
};

template <>
struct FieldTraits<SoftJointLimit> : PlainCopy<SoftJointLimit> {
  static const char* Kind() { return "joint limit"; }
  static nlohmann::json ToJson(const SoftJointLimit& v, const DumpContext&) {
    return {{"limit", v.limit}, {"bounciness", v.bounciness}, {"contactDistance", v.contactDistance}};
  }
  static bool FromJson(SoftJointLimit& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number()) {
      v.limit = j.get<float>();
      return true;
    }
    if (!j.is_object()) return detail::Fail(ctx, "expected a number of degrees or {\"limit\": degrees}");
    v.limit = j.value("limit", v.limit);
    v.bounciness = j.value("bounciness", v.bounciness);
    v.contactDistance = j.value("contactDistance", v.contactDistance);
    return true;
  }
};

template <>
struct FieldTraits<SoftJointLimitSpring> : PlainCopy<SoftJointLimitSpring> {
  static const char* Kind() { return "joint spring"; }
  static nlohmann::json ToJson(const SoftJointLimitSpring& v, const DumpContext&) {
    return {{"spring", v.spring}, {"damper", v.damper}};
  }
  static bool FromJson(SoftJointLimitSpring& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) return detail::Fail(ctx, "expected {\"spring\": ..., \"damper\": ...}");
    v.spring = j.value("spring", v.spring);
    v.damper = j.value("damper", v.damper);
    return true;
  }
};

}  // namespace engine
