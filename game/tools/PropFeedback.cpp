/*
 * Turns what the tools ask for on one prop into a single rim light. Aim, Pick, Flash and SetFrozen
 * only store state; OnLateFrame takes it over, lets Compose blend it into one look and has Write
 * put that into the models. Aim and pick requests are cleared on each pass, so a tool has to
 * repeat them, while flash and frozen persist. The component removes itself once the look has no
 * strength.
 */
#include "game/tools/PropFeedback.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/WeldGroup.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(PropFeedback)

void PropFeedback::Reflect(Reflector<PropFeedback>& r) {
  r.ReadOnly("aimed", &PropFeedback::aimed)
      .ReadOnly("picked", &PropFeedback::picked)
      .ReadOnly("frozen", &PropFeedback::frozen)
      .ReadOnly("flash", &PropFeedback::flash)
      .ReadOnly("look", &PropFeedback::look)
      .Method("SetFrozen", &PropFeedback::SetFrozen);
}

namespace {
/// Frames between two looks at the subtree for models a weld brought in.
constexpr long kGatherInterval = 20;

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }
}  // namespace

PropFeedback& PropFeedback::On(SceneObject& root) {
  if (PropFeedback* existing = Find(root)) return *existing;
  return *root.Add<PropFeedback>();
}

PropFeedback* PropFeedback::Find(const SceneObject& root) { return root.Get<PropFeedback>(); }

void PropFeedback::MarkFrozenProps() {
  for (Rigidbody* body : World::FindAll<Rigidbody>()) {
    SceneObject& o = *body->scene_object();
    // A parented body is skipped because OnLateFrame would clear its frozen flag again.
    if (body->isKinematic() && !o.transform()->parent() && (weld_group::IsProp(o) || weld_group::IsLimb(o)))
      On(o).SetFrozen(true);
  }
}

void PropFeedback::Aim(const glm::vec4& look) {
  aim_request_ = look;
  aim_requested_ = true;
}

void PropFeedback::Pick() { pick_requested_ = true; }

void PropFeedback::Flash() { flash_ = kWeldSeconds; }

void PropFeedback::SetFrozen(bool on) { frozen_ = on; }

glm::vec4 PropFeedback::Compose() const {
  glm::vec4 look = frozen_ ? kFrozen : glm::vec4(0.f);
  // On a frozen prop the aim is mixed in at 0.6 so that both show: kGrabAim over kFrozen gives
  // alpha 0.75 + (0.5 - 0.75) * 0.6 = 0.6.
  if (aimed_) look = frozen_ ? Mix(look, aim_request_, 0.6f) : aim_request_;
  if (picked_) {
    glm::vec4 pulse = kPicked;
    // The factor runs from 0.6 to 1, so the alpha breathes between 0.45 and 0.75.
    pulse.a *= 0.8f + 0.2f * std::sin(clock_ * 6.f);
    look = pulse;
  }
  if (flash_ > 0.f) look = Mix(look, kWelded, flash_ / kWeldSeconds);
  return look;
}

void PropFeedback::OnLateFrame() {
  const float dt = Time::unscaled_frame();
  clock_ += dt;
  aimed_ = aim_requested_;
  picked_ = pick_requested_;
  aim_requested_ = pick_requested_ = false;
  flash_ = std::max(0.f, flash_ - dt);
  if (frozen_) {
    // Frozen means held still in place: a body that moves on its own again, or is gone, is not.
    const Rigidbody* body = scene_object()->Get<Rigidbody>();
    if (!body || !body->isKinematic() || transform()->parent()) frozen_ = false;
  }
  const glm::vec4 look = Compose();
  // An unchanged look is still rewritten after 20 frames, to reach models that joined the subtree
  // since.
  if (look == look_ && Time::frame_count() - gathered_at_ < kGatherInterval) return;
  Write(look);
  if (look.a <= 0.f) World::Destroy(this);  // nothing left to show
}

void PropFeedback::Write(const glm::vec4& look) {
  look_ = look;
  gathered_at_ = Time::frame_count();
  for (Model* model : scene_object()->GetAllInChildren<Model>(true)) model->highlight = look;
}

void PropFeedback::OnDeactivate() {
  // Without this the models would keep the last rim light after the component stops running.
  if (look_.a > 0.f) Write(glm::vec4(0.f));
}

}  // namespace game
