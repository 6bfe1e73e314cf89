/*
 * Casts a ray from the gun, decides whether the current mode may act on what it meets, and carries
 * the action out. GetObject takes one Aimed() result, reports its refusal if there is one, and
 * otherwise deals with map ends, balloons, gadgets and placing before ApplyMode handles props and
 * limbs. Weld and duplicate take two shots: the first pick waits in currentWeld or
 * currentDuplicate until the second shot uses it. Copies and placed gadgets go through Record,
 * which hands them to the back manager, while a weld is registered there before any part moves.
 */
#include "game/tools/ToolGun.h"

#include <vector>

#include "engine/app/TemplateLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/fx/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/core/ControlSession.h"
#include "game/core/ScriptHelper.h"
#include "game/core/WeldGroup.h"
#include "game/gadgets/Balloon.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Parameter.h"
#include "game/gadgets/Thruster.h"
#include "game/player/RagdollPart.h"
#include "game/tools/BackManager.h"
#include "game/tools/ToolGunFeedback.h"
#include "game/tools/ToolTips.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToolGun)

void ToolGun::Reflect(Reflector<ToolGun>& r) {
  r.Field("distance", &ToolGun::distance)
      .Field("currentWeld", &ToolGun::currentWeld)
      .Field("currentDuplicate", &ToolGun::currentDuplicate)
      .Field("currentAxle", &ToolGun::currentAxle)
      .Field("currentRope", &ToolGun::currentRope)
      .Field("rope_from_world", &ToolGun::rope_from_world)
      .Field("pick_point", &ToolGun::pick_point)
      .Field("pick_normal", &ToolGun::pick_normal)
      .Field("mode", &ToolGun::mode)
      .Field("tool_tips", &ToolGun::tool_tips)
      .Field("back_manager", &ToolGun::back_manager)
      .Field("audio_source", &ToolGun::audio_source)
      .Field("animator", &ToolGun::animator)
      .Field("mask", &ToolGun::mask)
      .Method("SetMode", &ToolGun::SetMode)
      .Method("GetObject", &ToolGun::GetObject);
}

namespace {

/// What the modes act on: a prop or a ragdoll's limb.
bool IsPart(const SceneObject& o) { return weld_group::IsProp(o) || weld_group::IsLimb(o); }

/// Gives the placed gadget of type G the panel's values of its `record` (nothing without a panel).
template <class G, class Record>
void TakePanelSettings(SceneObject& placed, Record Parameter::*record) {
  // If the placed object has no G, or there is no panel, the clone keeps the values it came with.
  G* gadget = placed.Get<G>();
  Parameter* panel = ScriptHelper::Panel().Get();
  if (gadget && panel) TakeSettings(panel->*record, *gadget);
}

}  // namespace

void ToolGun::OnCreate() {
  audio_source = scene_object()->Get<SoundSource>();
  // Computed from the layer name here, so it replaces whatever value the mask field held before.
  mask = LayerMask::GetMask({"Object"});
  feedback_ = scene_object()->Get<ToolGunFeedback>();
}

void ToolGun::OnActivate() {
  // The tips are shown and hidden together with the gun, and get the mode again here because they
  // may have been hidden when it was set.
  if (!tool_tips) return;
  tool_tips->SetActive(true);
  tool_tips->SetMode(mode);
}

void ToolGun::OnDeactivate() {
  if (tool_tips) tool_tips->SetActive(false);
}

void ToolGun::SetMode(int m) {
  // Checked before the cast, so a number from a script that names no mode leaves the current mode
  // as it was.
  if (m < static_cast<int>(Mode::None) || m > kLastMode) {
    Log::Warning("ToolGun.SetMode: " + std::to_string(m) + " is no tool mode (0 to " + std::to_string(kLastMode) + ")");
    return;
  }
  mode = static_cast<Mode>(m);
  if (tool_tips) tool_tips->SetMode(mode);
}

void ToolGun::Record(SceneObject* created) {
  if (back_manager) back_manager->AddDelete(created);
}

void ToolGun::PlaySound() {
  if (audio_source) audio_source->Play();
  if (animator) animator->SetTrigger("Fire");
}

// Returns the reason why the mode cannot act, or an empty string when it can. The order of the
// tests matters: a null h is caught before its tag is read, and balloons and gadgets are sorted
// out before the general test for props. c must be set whenever h is.
std::string ToolGun::Refusal(const SceneObject* h, const SceneObject* c) const {
  if (mode == Mode::None) return ControlSession::IsMobile() ? ToolTips::kChooseTouch : ToolTips::kChoosePc;
  if (!h) return "Nothing in reach";
  if (h->HasTag("Balloon")) return mode == Mode::Delete ? "" : "Aim at a prop, not the balloon";
  if (weld_group::IsGadget(*c)) {
    if (mode == Mode::Delete) return "";
    return mode == Mode::Weld ? "Gadgets cannot be welded" : "Aim at the prop, not the gadget";
  }
  // These two only need a point to place something at, so they are let through before the test
  // that h is a prop or limb.
  if (mode == Mode::Dynamite || (mode == Mode::Duplicate && currentDuplicate)) return "";  // placed where the aim meets
  // Rope and balloon may also end on something that is no prop, so for them only the rule about
  // two map ends applies.
  if (!IsPart(*h)) return mode == Mode::Rope || mode == Mode::Balloon ? WorldEndRefusal() : "Aim at a prop";
  const bool limb = weld_group::IsLimb(*h);
  switch (mode) {
    case Mode::Weld:
      if (limb) return "Ragdolls cannot be welded";
      return h->HasTag("WeldObject") ? "" : "This prop cannot be welded";
    case Mode::Duplicate:
      return limb ? "Ragdolls cannot be copied" : "";
    case Mode::Thruster:
    case Mode::HoverBall:
      return limb ? "Ragdolls cannot take gadgets" : "";
    case Mode::Axle:
      if (limb) return "A ragdoll's limb takes no axle";
      // Groups are compared by their topmost transform. If the wheel is part of group A, a second
      // shot at another part of A finds the same root and is refused; without a live pick there is
      // nothing to compare.
      return Pending(currentAxle) && Pending(currentAxle)->root() == h->transform()->root()
                 ? "Axle: choose another prop, not the wheel's own group"
                 : "";
    case Mode::Rope:
      // When the rope starts on the map there is no first prop to compare with, so the group test
      // is left out.
      return !rope_from_world && Pending(currentRope) && Pending(currentRope)->root() == h->transform()->root()
                 ? "Rope: choose another prop, not the same group"
                 : "";
    case Mode::Paint:
      return limb ? "Ragdolls cannot be painted" : "";
    default:
      return "";
  }
}

std::string ToolGun::WorldEndRefusal() const {
  return mode == Mode::Rope && rope_from_world ? "Rope: one end must be on a prop" : "";
}

// A picked object that is already marked for destruction counts as no pick, even though the
// reference still resolves.
Transform* ToolGun::Pending(const Ref<Transform>& pick) {
  Transform* t = pick.Get();
  return t && !t->scene_object()->marked_for_destroy() ? t : nullptr;
}

// Names the object the shot would affect as a whole, or null: the balloon or gadget itself for a
// delete, the ragdoll's parent object for a limb, and the group's root for a prop. It asks Refusal
// first, so a refused target is not reported.
SceneObject* ToolGun::ActsOn(SceneObject* h, SceneObject* c) const {
  if (!h || mode == Mode::None || mode == Mode::Dynamite) return nullptr;  // dynamite stands above, on its own
  if (h->HasTag("Balloon")) return mode == Mode::Delete ? h : nullptr;
  if (weld_group::IsGadget(*c)) return mode == Mode::Delete ? c : nullptr;
  if (!IsPart(*h) || !Refusal(h, c).empty()) return nullptr;
  if (weld_group::IsLimb(*h)) {
    if (mode != Mode::Delete) return nullptr;
    RagdollPart* part = h->Get<RagdollPart>();
    return part && part->parent ? part->parent.Get() : h;
  }
  Transform* root = GetParentObject(h->transform());
  // A second weld shot at the group that was picked first would join nothing, as WeldObjects
  // returns false for equal roots.
  if (mode == Mode::Weld && currentWeld && GetParentObject(currentWeld.Get()) == root) return nullptr;
  return root->scene_object();
}

ToolGun::Aim ToolGun::Aimed() const {
  Aim aim;
  // Trigger volumes (a seat's, say) are no surface to work on: the ray passes through them.
  aim.hit = Physics::Raycast(transform()->position(), transform()->forward(), aim.ray, distance, mask,
                             QueryTriggerInteraction::Ignore);
  // h and c can differ: h owns the transform the ray reports, c the collider it met. In a welded
  // group this tells a gadget from the prop it sits on.
  if (aim.hit) {
    aim.h = aim.ray.transform->scene_object();
    aim.c = aim.ray.collider->scene_object();
  } else if (mode == Mode::Rope || mode == Mode::Balloon) {
    // A rope's or a balloon's end may be the map itself, which lies on other layers than the props.
    const int world = ~LayerMask::GetMask({"Object", "Player"});
    // Runs only when the first ray met nothing, so a prop on the aim line wins over the map. h and
    // c stay null for such a hit, and aim.world marks it instead.
    aim.world = Physics::Raycast(transform()->position(), transform()->forward(), aim.ray, distance, world,
                                 QueryTriggerInteraction::Ignore);
  }
  aim.acts_on = ActsOn(aim.h, aim.c);
  // A map hit has no h, and Refusal would answer "Nothing in reach" for it, so it is judged by the
  // map's own rule.
  aim.refusal = aim.world ? WorldEndRefusal() : Refusal(aim.h, aim.c);
  return aim;
}

void ToolGun::GetObject() {
  const Aim aim = Aimed();
  // A rope in the line of the aim, nearer than anything the ray meets, is what a delete cuts.
  if (mode == Mode::Delete && CutRopeAlongAim(aim.hit ? aim.ray.distance : distance)) return;
  if (!aim.refusal.empty()) {
    // Shooting a limb in axle mode also drops the waiting first pick, so the next shot starts the
    // axle anew.
    if (mode == Mode::Axle && aim.h && weld_group::IsLimb(*aim.h)) currentAxle = nullptr;
    Refuse(aim.refusal);
    return;
  }
  if (!aim.hit && !aim.world) return;
  const RaycastHit& hit = aim.ray;
  SceneObject* h = aim.h;
  SceneObject* c = aim.c;
  // aim.world is tested first because h is null in that case; below this block h and c are both
  // set.
  if (aim.world || (!IsPart(*h) && (mode == Mode::Rope || mode == Mode::Balloon))) {
    // The map's end of a rope or a balloon's, beyond the props' layer or on it.
    if (mode == Mode::Rope)
      Rope(nullptr, hit);
    else
      Balloon(nullptr, hit);
    return;
  }

  if (h->HasTag("Balloon")) {  // only the delete mode gets past the refusals: it shoots one loose
    if (game::Balloon* balloon = h->Get<game::Balloon>()) balloon->LetLoose();
    Say("Balloon shot loose");
    PlaySound();
    return;
  }
  if (weld_group::IsGadget(*c)) {
    if (mode == Mode::Delete) {
      if (feedback_) feedback_->Deleted(*c, hit.point);
      World::Destroy(c);
      PlaySound();
    }
    return;
  }
  if (mode == Mode::Duplicate && currentDuplicate) {
    // The copy is raised by the collider's vertical extent so that it does not start sunk into the
    // surface: a hit at y = 2 with an extent of 0.5 puts it at y = 2.5.
    Duplicate(currentDuplicate.Get(), hit.point + glm::vec3(0.f, HeightObject(currentDuplicate.Get()), 0.f));
    PlaySound();
  }
  // Dynamite starts 1 m above the hit, so a hit at y = 3 gives y = 4. The sound plays only if
  // something was placed.
  if (mode == Mode::Dynamite && Dynamite(hit.point + glm::vec3(0.f, 1.f, 0.f))) PlaySound();
  if (IsPart(*h)) ApplyMode(h, hit);
}

void ToolGun::ApplyMode(SceneObject* h, const RaycastHit& hit) {
  const bool limb = weld_group::IsLimb(*h);
  switch (mode) {
    case Mode::Weld:
      if (!h->HasTag("WeldObject")) return;
      PlaySound();
      // The first shot only stores the pick. The second passes both parts to WeldObjects, which
      // clears the pick when it succeeds.
      if (!currentWeld) {
        currentWeld = h->transform();
        if (feedback_) feedback_->Picked();
      } else if (WeldObjects(currentWeld.Get(), h->transform())) {
        // By now the first group hangs under the second one's root, so this lookup gives the
        // merged group and the feedback covers all of it.
        if (feedback_) feedback_->Welded(*GetParentObject(h->transform())->scene_object(), hit.point);
      } else if (feedback_) {
        feedback_->Picked();  // the same group again: the first pick still waits
      }
      return;
    case Mode::Delete:
      if (feedback_) feedback_->Deleted(*h, hit.point);
      if (limb)
        DeleteRagdoll(h);
      else
        Delete(h);
      PlaySound();
      return;
    case Mode::Duplicate:
      // Only chooses the source; the copy itself is made in GetObject by a later shot, before
      // ApplyMode is reached.
      if (limb || currentDuplicate) return;
      currentDuplicate = h->transform();
      if (feedback_) feedback_->SourceChosen();
      PlaySound();
      return;
    case Mode::Thruster:
      if (limb) return;
      Thruster(h, hit);
      return;
    case Mode::HoverBall:
      if (limb) return;
      HoverBall(h, hit);
      return;
    case Mode::Axle:
      Axle(h, hit);
      return;
    case Mode::Rope:
      Rope(h, hit);
      return;
    case Mode::Balloon:
      Balloon(h, hit);
      return;
    case Mode::Paint:
      if (limb) return;
      Paint(h);
      return;
    case Mode::None:
    case Mode::Dynamite:
      return;
  }
}

// Joins the first part's group to the second's: root2 and its body stay, while the active parts
// below root1 become direct children of root2. If A carries B and is welded to D, both A and B end
// up right under D. Returns false and changes nothing when both already share a root.
bool ToolGun::WeldObjects(Transform* first, Transform* second) {
  if (first == second) return false;
  Transform* root1 = GetParentObject(first);
  Transform* root2 = GetParentObject(second);
  if (root1 == root2) return false;  // two parts of one group: already one body
  // Must come before the parts move, while the two objects still belong to separate groups.
  if (back_manager) back_manager->AddWeldObject(first->scene_object(), second->scene_object());
  std::vector<Transform*> moving;
  // The parts are collected first and moved afterwards, because SetParent would change the very
  // tree this walk goes through.
  root1->ForEachInSubtree([&](Transform& t) {
    if (t.scene_object()->active_in_hierarchy() && weld_group::IsPart(*t.scene_object())) moving.push_back(&t);
  });
  for (Transform* t : moving) t->SetParent(root2, true);
  // A hover ball's joint goes with the first body at the end of this frame; fixed to the merged
  // body at once, the ball never spends a physics step loose inside the group it half sits in.
  for (Transform* t : moving)
    if (t->scene_object()->HasTag("HoverBall"))
      if (game::HoverBall* ball = t->scene_object()->Get<game::HoverBall>()) ball->ResetRigdbodyParent();
  // The moved parts now belong to root2's body; a second body left on root1 would simulate them
  // apart from the group.
  if (Rigidbody* body = root1->scene_object()->Get<Rigidbody>()) World::Destroy(body);
  currentWeld = nullptr;
  return true;
}

void ToolGun::Delete(SceneObject* h) {
  World::Destroy(h);
}

void ToolGun::DeleteRagdoll(SceneObject* h) {
  RagdollPart* part = h->Get<RagdollPart>();
  // A limb stands for its whole ragdoll, so the parent object goes when the part names one;
  // otherwise just the limb.
  World::Destroy(part && part->parent ? part->parent.Get() : h);
}

// Uses the object's own collider if it has one, else one found in its children. Without a collider
// the result is 0 and a copy is placed right at the hit point.
float ToolGun::HeightObject(Transform* tr) {
  if (!tr) return 0.f;
  Collider* collider = tr->scene_object()->Get<Collider>();
  if (!collider) collider = tr->scene_object()->GetInChildren<Collider>();
  return collider ? collider->bounds().extents.y : 0.f;
}

void ToolGun::Duplicate(Transform* source, glm::vec3 position) {
  SceneObject* original = source->scene_object();
  // Cleared before the body test, so the pick is used up even when the source has no Rigidbody and
  // nothing is copied.
  currentDuplicate = nullptr;
  if (!original->Get<Rigidbody>()) return;
  SceneObject* copy = World::Clone(*original, position, source->rotation());
  copy->name = original->name;
  DropOutsideTies(*copy);
  Record(copy);
  if (feedback_) feedback_->Placed(*copy, *original);
}

// Clones a template by name. A null rotation keeps the template's own, and a template that fails
// to load gives null, which callers must check.
SceneObject* ToolGun::Place(const char* name, glm::vec3 position, const glm::quat* rotation) {
  SceneObject* original = TemplateLibrary::Load(name);
  if (!original) return nullptr;
  SceneObject* copy =
      World::Clone(*original, position, rotation ? *rotation : original->transform()->rotation());
  copy->name = name;
  return copy;
}

SceneObject* ToolGun::Fit(const char* name, SceneObject* h, glm::vec3 point, const glm::quat& rotation) {
  SceneObject* placed = Place(name, point, &rotation);
  // Attached to the group's root and not to h itself, so the gadget is a direct child of the
  // object that leads the group.
  if (placed) placed->transform()->SetParent(GetParentObject(h->transform()), true);
  return placed;
}

void ToolGun::Thruster(SceneObject* h, const RaycastHit& hit) {
  // The forward axis points into the surface: on a wall with normal (1, 0, 0) the thruster faces
  // (-1, 0, 0).
  SceneObject* placed = Fit("Thruster", h, hit.point, LookRotation(-hit.normal, glm::vec3(0, 1, 0)));
  if (!placed) return;
  TakePanelSettings<game::Thruster>(*placed, &Parameter::thrusterSettings);
  Record(placed);
  if (feedback_) feedback_->Placed(*placed);
  PlaySound();
}

void ToolGun::HoverBall(SceneObject* h, const RaycastHit& hit) {
  // The identity rotation keeps the ball upright whatever the slope of the surface; the hit normal
  // is not used.
  SceneObject* placed = Fit("HoverBall", h, hit.point, glm::quat(1, 0, 0, 0));
  if (!placed) return;
  TakePanelSettings<game::HoverBall>(*placed, &Parameter::hoverSerttings);
  Record(placed);
  if (feedback_) feedback_->Placed(*placed);
  PlaySound();
}

// Stands free instead of being parented to what was hit. The caller plays the sound, so the result
// tells it whether the template was found.
bool ToolGun::Dynamite(glm::vec3 position) {
  SceneObject* placed = Place("Dynamite", position, nullptr);
  if (!placed) return false;
  TakePanelSettings<game::Dynamite>(*placed, &Parameter::dynamiteSettings);
  Record(placed);
  if (feedback_) feedback_->Placed(*placed);
  return true;
}

}  // namespace game
