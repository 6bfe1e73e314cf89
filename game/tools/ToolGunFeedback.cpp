/*
 * Turns the tool gun's state and the results of its presses into glows, text, an arrow, effects,
 * sounds and notices. Each frame OnFrame reads the gun's waiting picks and its current aim, marks
 * the props through PropFeedback and hands the gadget under the ray, or null, to ShowGadget, which
 * keeps text, panel and arrow in step. The methods from Picked onward report single events
 * instead, and Welded takes back the notice that Picked posted.
 */
#include "game/tools/ToolGunFeedback.h"

#include "engine/app/TemplateLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/MathF.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/Notices.h"
#include "game/core/WeldGroup.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"
#include "game/tools/PropFeedback.h"
#include "game/tools/ToolGun.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToolGunFeedback)

void ToolGunFeedback::Reflect(Reflector<ToolGunFeedback>& r) {
  r.Field("gun", &ToolGunFeedback::gun)
      .Field("aim_info", &ToolGunFeedback::aim_info)
      .Field("aim_panel", &ToolGunFeedback::aim_panel)
      .Field("arrow", &ToolGunFeedback::arrow)
      .Field("sparks", &ToolGunFeedback::sparks)
      .Field("dust", &ToolGunFeedback::dust)
      .ReadOnly("aim_text", &ToolGunFeedback::aim_text);
}

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
  // ShowGadget runs every frame, so SetActive is called only on a real change; an unset reference
  // is skipped.
  if (o && o->active_self() != shown) o->SetActive(shown);
}
}  // namespace

std::string ToolGunFeedback::aim_text() const {
  // Tests the whole hierarchy, since the text may be hidden through its panel while its own object
  // stays active.
  return aim_info && aim_info->scene_object()->active_in_hierarchy() ? aim_info->text : "";
}

void ToolGunFeedback::OnStart() {
  if (!gun) gun = scene_object()->Get<ToolGun>();
  // The arrow lives in the world, not on the camera that carries the gun.
  if (arrow) arrow->transform()->SetParent(nullptr, false);
  // Hides the panel and arrow, whatever state the scene saved them in, until the first aim.
  ShowGadget(nullptr);
}

void ToolGunFeedback::OnDeactivate() { ShowGadget(nullptr); }

std::string ToolGunFeedback::GadgetInfo(const SceneObject& gadget) {
  if (const Thruster* t = gadget.Get<Thruster>())
    return "Thruster: push " + std::to_string(t->push_button) + ", pull " + std::to_string(t->pull_button);
  if (const HoverBall* b = gadget.Get<HoverBall>())
    return "Hover ball: up " + std::to_string(b->up_button) + ", down " + std::to_string(b->down_button);
  if (const Dynamite* d = gadget.Get<Dynamite>()) return "Dynamite: " + std::to_string(d->butNum);
  return "";
}

void ToolGunFeedback::ShowGadget(SceneObject* gadget) {
  const std::string info = gadget ? GadgetInfo(*gadget) : "";
  if (aim_info) aim_info->text = info;
  // Toggles the panel when one is set, otherwise the text's own object; with neither, Show
  // receives an empty reference and does nothing. Empty info hides it.
  Show(aim_panel ? aim_panel : aim_info ? Ref<SceneObject>(aim_info->scene_object()) : Ref<SceneObject>(), !info.empty());
  const Thruster* thruster = gadget ? gadget->Get<Thruster>() : nullptr;
  Show(arrow, thruster != nullptr);
  if (thruster && arrow) {
    // The thruster pushes its group along its forward axis, into the surface it sits on; the arrow
    // stands out of the surface and points the way the group goes.
    const Transform& t = *gadget->transform();
    // Steps back against the push: a thruster at (0, 0, 5) with forward (0, 0, 1) puts the arrow
    // at (0, 0, 4.1), turned the same way.
    arrow->transform()->SetPositionAndRotation(t.position() - t.forward() * 0.9f, t.rotation());
  }
}

void ToolGunFeedback::OnFrame() {
  if (!gun || !gun->IsActiveAndEnabled()) {
    ShowGadget(nullptr);
    return;
  }
  // The glow goes to the root, which stands for the whole weld group. A rope begun at a world
  // point leaves currentRope null, so nothing glows for it.
  for (const Ref<Transform>& pending : {gun->currentWeld, gun->currentDuplicate, gun->currentAxle, gun->currentRope})
    if (pending) PropFeedback::On(*pending->root()->scene_object()).Pick();
  const ToolGun::Aim aim = gun->Aimed();
  if (aim.acts_on)
    PropFeedback::On(*aim.acts_on)
        .Aim(gun->mode == ToolGun::Mode::Delete ? PropFeedback::kDeleteAim : PropFeedback::kToolAim);
  SceneObject* gadget = nullptr;
  // A gadget fitted to a group is a child of its root, so it is recognised by the collider's
  // object `c`, while dynamite is looked for on `h`. Testing `hit` first matters: on a miss or a
  // map hit both pointers are null.
  if (aim.hit) gadget = weld_group::IsGadget(*aim.c) ? aim.c : aim.h->Get<Dynamite>() ? aim.h : nullptr;
  ShowGadget(gadget);
}

void ToolGunFeedback::Effect(const std::string& name, glm::vec3 point) {
  if (name.empty()) return;
  // A template that fails to load just means no effect; the clone keeps the template's own
  // rotation.
  if (SceneObject* effect = TemplateLibrary::Load(name))
    World::Clone(*effect, point, effect->transform()->rotation());
}

void ToolGunFeedback::Picked() { Notices::Post(kPickSecond); }

void ToolGunFeedback::SourceChosen() { Notices::Post(kPlaceCopy); }

void ToolGunFeedback::Welded(SceneObject& group, glm::vec3 point) {
  Notices::Withdraw(kPickSecond);
  PropFeedback::On(group).Flash();
  Effect(sparks, point);
  SoundSource::PlayAt("gen:weld", point, 0.9f);
}

// A copy of a frozen prop must also look frozen, so that state is carried over from the source
// when it has a PropFeedback.
void ToolGunFeedback::Placed(SceneObject& placed, const SceneObject* copied_from) {
  if (copied_from)
    if (const PropFeedback* look = PropFeedback::Find(*copied_from); look && look->frozen())
      PropFeedback::On(placed).SetFrozen(true);
  SoundSource::PlayAt("gen:spawn", placed.transform()->position(), 0.6f);
}

// Reads the object's transform for the dust, so it must be called before the object is destroyed;
// the sound plays at the hit point instead.
void ToolGunFeedback::Deleted(const SceneObject& what, glm::vec3 point) {
  Effect(dust, what.transform()->position());
  SoundSource::PlayAt("gen:delete", point, 0.8f);
}

void ToolGunFeedback::Refused(const std::string& why) {
  Notices::Post(why, 1.4f);
  SoundSource::PlayFlat("gen:refuse", 0.5f);
}

}  // namespace game
