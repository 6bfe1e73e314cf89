/*
 * Grabs the body a forward ray hits and carries it at `distance` along that ray. Aimed chooses the
 * target, GetObject takes it in the way the mode demands, and OnFrame then keeps it moving until
 * DropObject or FreezObject ends the hold. Gravity mode leaves the body simulated and steers it by
 * velocity; the other mode makes it kinematic and hangs the object under PointTransform, which is
 * moved and turned instead. `mode` is read again at every stage, so changing it during a hold
 * would end the hold by the wrong branch.
 */
#include "game/tools/GraviPushka.h"

#include "engine/core/MathF.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/core/ControlSession.h"
#include "game/core/ScriptHelper.h"
#include "game/core/WeldGroup.h"
#include "game/player/PlatformManager.h"
#include "game/player/PlayerControllerRigidbody.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GraviPushka)

void GraviPushka::Reflect(Reflector<GraviPushka>& r) {
  r.Field("mode", &GraviPushka::mode)
      .Field("player_controller", &GraviPushka::player_controller)
      .Field("gun_distance", &GraviPushka::gun_distance)
      .Field("curObject", &GraviPushka::curObject)
      .Field("take", &GraviPushka::take)
      .Field("rotation", &GraviPushka::rotation)
      .Field("hitPoint", &GraviPushka::hitPoint)
      .Field("deltaPoint", &GraviPushka::deltaPoint)
      .Field("mask", &GraviPushka::mask)
      .Field("distance", &GraviPushka::distance)
      .Field("PointTransform", &GraviPushka::PointTransform)
      .ReadOnly("nullObject", &GraviPushka::nullObject)
      .Method("GetObject", &GraviPushka::GetObject)
      .Method("DropObject", &GraviPushka::DropObject)
      .Method("FreezObject", &GraviPushka::FreezObject)
      .Method("StopRotation", &GraviPushka::StopRotation)
      .Method("DistancePlus", &GraviPushka::DistancePlus);
}

namespace {

// Limbs count only when the caller allows them; Aimed does so outside Gravity mode.
bool Carriable(const SceneObject& o, bool limbs) { return weld_group::IsProp(o) || (limbs && weld_group::IsLimb(o)); }

}  // namespace

// Both tests are needed: after a freeze curObject still names the body although nothing is held.
bool GraviPushka::nullObject() const { return !take || !curObject; }

void GraviPushka::OnStart() {
  EnsureCarryPoint();
  mask = LayerMask::GetMask({"Object"});
}

void GraviPushka::EnsureCarryPoint() {
  // Called at start and again before a grab, so a carry point that is already set is kept and an
  // empty one is replaced.
  if (PointTransform) return;
  PointTransform = scene_object()->scene()->CreateObject("BuldingTranform")->transform();
}

void GraviPushka::OnFrame() {
  MoveObject();
  if (rotation)
    if (PlatformManager* input = ScriptHelper::InputManager().Get()) RotaionObject(input->Rotation());
}

void GraviPushka::GetObject() {
  // After a freeze this call returns at once, because `take` is false, and so the frozen body
  // stays frozen while a new target is sought.
  if (curObject) DropObject();
  if (mode == Mode::Gravity)
    GrabGravity();
  else
    GrabBulding();
}

std::optional<GraviPushka::Target> GraviPushka::Aimed() const {
  Target target;
  RaycastHit& hit = target.hit;
  if (mode == Mode::Gravity) {
    // Trigger volumes (a seat's, say) are nothing to grab: the ray passes through them.
    if (!Physics::Raycast(transform()->position(), transform()->forward(), hit, gun_distance,
                          Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore))
      return std::nullopt;
    SceneObject* hit_collider = hit.collider->scene_object();
    if (!Carriable(*hit_collider, false)) return std::nullopt;
    // Climbs one level only, so hitting a part directly under a group takes the group's body. If
    // the parent has no body, nothing is grabbed.
    Transform* parent = hit_collider->transform()->parent();
    target.object = parent ? parent->scene_object() : hit_collider;
    target.body = target.object->Get<Rigidbody>();
  } else {
    // This method is const, so the fallback is computed without being stored; it covers a mask
    // that OnStart has not filled yet.
    const int layers = mask != 0 ? mask : LayerMask::GetMask({"Object"});
    if (!Physics::Raycast(transform()->position(), transform()->forward(), hit, gun_distance, layers,
                          QueryTriggerInteraction::Ignore))
      return std::nullopt;
    target.object = hit.transform->scene_object();
    if (!Carriable(*target.object, true)) return std::nullopt;
    target.body = hit.rigidbody;
  }
  // Callers rely on this and use target->body without a check.
  if (!target.body) return std::nullopt;
  return target;
}

void GraviPushka::GrabGravity() {
  const std::optional<Target> target = Aimed();
  if (!target) return;
  Rigidbody* body = target->body;
  curObject = body;
  take = true;
  // A frozen prop is kinematic and has to be released before it can be steered by velocity.
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  body->interpolation = RigidbodyInterpolation::Interpolate;
  distance = target->hit.distance;
  hitPoint = target->hit.point;
  // Offset from the hit point to the object's position. With the object at x = 5 and the hit at x
  // = 4 it is 1, and MoveObject subtracts it to get back to 4, the point being held.
  deltaPoint = target->hit.transform->position() - hitPoint;
}

void GraviPushka::GrabBulding() {
  if (mask == 0) mask = LayerMask::GetMask({"Object"});
  const std::optional<Target> target = Aimed();
  if (!target) return;
  EnsureCarryPoint();
  // The carry point moves to the hit before the object is parented to it; the other way round, the
  // object would be dragged along.
  PointTransform->SetPositionAndRotation(target->hit.point, transform()->rotation());
  curObject = target->body;
  target->body->SetIsKinematic(true);
  target->object->transform()->SetParent(PointTransform.Get(), true);
  take = true;
  distance = target->hit.distance;
  hitPoint = target->hit.point;
}

void GraviPushka::MoveObject() {
  if (nullObject()) return;
  const glm::vec3 target = transform()->position() + transform()->forward() * distance;
  if (mode == Mode::Gravity) {
    // Speed is proportional to the gap: a held point 2 units short of the target gets 6 units per
    // second, and slows as it closes in.
    curObject->SetVelocity(3.f * (target - (curObject->position() - deltaPoint)));
    return;
  }
  if (!PointTransform) return;
  const glm::vec3 from = PointTransform->position();
  // Covers a share of the remaining gap: 0.16 of it in a 0.02 s frame. The clamp reaches 1 at
  // 0.125 s, so a long frame lands on the target without passing it.
  PointTransform->SetPosition(from + (target - from) * Clamp01(Time::frame() * 8.f));
  if (!rotation && ViewTurns()) {
    // ViewTurns has already confirmed that the input manager exists.
    PlatformManager* input = ScriptHelper::InputManager().Get();
    float yaw = input->Rotation().x * LookDegrees(1.f / 3.f, 0.01f);
    PointTransform->SetRotation(AngleAxis(yaw, {0, 1, 0}) * PointTransform->rotation());
  }
}

void GraviPushka::RotaionObject(glm::vec2 rot) {
  if (nullObject() || mode != Mode::Bulding || !PointTransform) return;
  const float k = LookDegrees(0.5f, 0.01f);
  glm::quat q = PointTransform->rotation();
  // Multiplying on the left turns the prop about the gun's own right and up axes, however the prop
  // is oriented.
  q = AngleAxis(-rot.y * k, transform()->right()) * q;
  q = AngleAxis(-rot.x * k, transform()->up()) * q;
  PointTransform->SetRotation(q);
}

void GraviPushka::DropObject() {
  if (nullObject()) return;
  take = false;
  Rigidbody* body = curObject.Get();
  if (mode == Mode::Bulding) {
    body->transform()->SetParent(nullptr, true);
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    rotation = false;
    // The body's transform has left the carry point by now, so this reset does not turn it.
    if (PointTransform) PointTransform->SetRotation(glm::quat(1, 0, 0, 0));
  } else {
    body->SetFreezeRotation(false);
    body->SetUseGravity(true);
    body->interpolation = RigidbodyInterpolation::None;
  }
  curObject = nullptr;
}

void GraviPushka::FreezObject() {
  if (nullObject()) return;
  take = false;
  if (mode == Mode::Bulding) curObject->transform()->SetParent(nullptr, true);
  // curObject is kept on purpose: GraviFeedback tells a freeze from a drop by finding a kinematic
  // body still there.
  curObject->SetIsKinematic(true);
}

void GraviPushka::StopRotation() {
  if (!nullObject() && mode == Mode::Bulding) rotation = false;
}

// With gun_distance 10 and distance 9, adding 3 gives 10.
void GraviPushka::DistancePlus(float d) { distance = Clamp(distance + d, 0.f, gun_distance); }

float GraviPushka::LookDegrees(float pc, float mobile) const {
  // Without a controller the speed is 0, so look input turns nothing.
  const float cam_speed = player_controller ? player_controller->camSpeed : 0.f;
  return cam_speed * (ControlSession::IsPc() ? pc : mobile);
}

bool GraviPushka::ViewTurns() const {
  if (!player_controller || !player_controller->rotate || !ScriptHelper::InputManager().Get()) return false;
  return !ControlSession::IsPc() || Input::cursor_locked();
}

}  // namespace game
