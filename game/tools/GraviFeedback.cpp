#include "game/tools/GraviFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/MathF.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/tools/GraviPushka.h"
#include "game/tools/PropFeedback.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GraviFeedback)

void GraviFeedback::Reflect(Reflector<GraviFeedback>& r) {
  r.Field("gun", &GraviFeedback::gun)
      .Field("muzzle", &GraviFeedback::muzzle)
      .Field("hum", &GraviFeedback::hum)
      .Field("beam_color", &GraviFeedback::beam_color)
      .Field("core_color", &GraviFeedback::core_color)
      .Field("beam_width", &GraviFeedback::beam_width)
      .ReadOnly("beam", &GraviFeedback::beam);
}

namespace {
/// Points along the beam's curve.
constexpr int kBeamPoints = 48;
/// Volumes of the one-shots, against the hum's own volume.
constexpr float kGrabVolume = 0.9f, kDropVolume = 0.7f, kFreezeVolume = 0.9f;
}  // namespace

void GraviFeedback::OnCreate() {
  if (!gun) gun = scene_object()->Get<GraviPushka>();
}

void GraviFeedback::OnStart() { PropFeedback::MarkFrozenProps(); }

void GraviFeedback::OnActivate() { RegisterSource(); }

void GraviFeedback::OnDeactivate() {
  UnregisterSource();
  points_.clear();
  if (hum) hum->Stop();
  held_ = false;
}

int GraviFeedback::layer() const { return scene_object()->layer; }

void GraviFeedback::OnFrame() {
  clock_ += Time::unscaled_frame();
  if (!gun) return;
  Follow();
  if (!gun->IsActiveAndEnabled()) return;
  if (held_) {
    if (held_object_) PropFeedback::On(*held_object_).Aim(PropFeedback::kGrabAim);
  } else if (const auto target = gun->Aimed()) {
    PropFeedback::On(*target->object).Aim(PropFeedback::kGrabAim);
  }
}

void GraviFeedback::Follow() {
  const bool holding = !gun->nullObject();
  if (holding == held_) return;
  held_ = holding;
  if (holding) {
    held_object_ = gun->curObject->scene_object();
    if (PropFeedback* look = PropFeedback::Find(*held_object_)) look->SetFrozen(false);
    if (hum) {
      hum->Play();
      hum->PlayOnce("gen:grab", kGrabVolume);
    }
    return;
  }
  // The hold ended: a freeze keeps the body in curObject and leaves it kinematic; a drop clears it.
  Rigidbody* body = gun->curObject.Get();
  const bool frozen = !gun->take && body && body->isKinematic();
  if (hum) {
    hum->Stop();
    hum->PlayOnce(frozen ? "gen:freeze" : "gen:drop", frozen ? kFreezeVolume : kDropVolume);
  }
  if (frozen) PropFeedback::On(*body->scene_object()).SetFrozen(true);
  held_object_ = nullptr;
}

glm::vec3 GraviFeedback::HeldPoint() const {
  if (gun->mode == GraviPushka::Mode::Bulding && gun->PointTransform) return gun->PointTransform->position();
  return gun->curObject->position() - gun->deltaPoint;
}

void GraviFeedback::BendBeam() {
  points_.clear();
  if (!gun || gun->nullObject() || !gun->enabled()) return;
  const Transform& from = muzzle ? *muzzle : *transform();
  const glm::vec3 start = from.position();
  const glm::vec3 end = HeldPoint();
  const glm::vec3 aim = gun->transform()->position() + gun->transform()->forward() * gun->distance;
  // The curve leaves the muzzle along the aim and bends onto the prop: straight while the prop sits
  // at the aim point, bowed while it lags behind a turn.
  const float reach = glm::distance(start, end);
  const glm::vec3 control = start + gun->transform()->forward() * (reach * 0.5f);
  for (int i = 0; i < kBeamPoints; ++i) {
    const float t = float(i) / float(kBeamPoints - 1);
    const float u = 1.f - t;
    points_.push_back(u * u * start + 2.f * u * t * control + t * t * end);
  }
  if (hum) {
    const float lag = glm::distance(end, aim);
    hum->pitch = 1.f + 0.3f * Clamp01(lag / 2.f);
  }
}

void GraviFeedback::OnLateFrame() { BendBeam(); }

void GraviFeedback::CollectSprites(std::vector<ParticleSprite>& out) const {
  if (points_.empty()) return;
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / float(n - 1);
    // A brightness pulse runs from the muzzle to the prop; the beam is thin where it leaves the
    // gun, right in front of the eye, and full width a third of the way out.
    const float wave = 0.7f + 0.3f * std::sin((t * 9.f - clock_ * 14.f));
    const float width = beam_width * (0.35f + 0.65f * Clamp01(t * 3.f));
    ParticleSprite glow;
    glow.position = points_[i];
    glow.size = width * 2.6f;
    glow.color = beam_color * glm::vec4(wave, wave, wave, 0.35f);
    out.push_back(glow);
    ParticleSprite core = glow;
    core.size = width * 0.8f;
    core.color = core_color * glm::vec4(1.f, 1.f, 1.f, 0.55f);
    out.push_back(core);
  }
  // Glows at both ends: the muzzle's small, the prop's larger and flickering.
  ParticleSprite at_muzzle;
  at_muzzle.position = points_.front();
  at_muzzle.size = beam_width * 2.5f;
  at_muzzle.color = core_color * glm::vec4(1.f, 1.f, 1.f, 0.7f);
  out.push_back(at_muzzle);
  ParticleSprite at_prop;
  at_prop.position = points_.back();
  at_prop.size = beam_width * (7.f + 1.2f * std::sin(clock_ * 23.f));
  at_prop.color = beam_color * glm::vec4(1.3f, 1.3f, 1.3f, 0.9f);
  out.push_back(at_prop);
  at_prop.size *= 0.4f;
  at_prop.color = core_color * glm::vec4(1.f, 1.f, 1.f, 0.8f);
  out.push_back(at_prop);
}

}  // namespace game
