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
#include "game/core/ScriptHelper.h"
#include "game/core/WeldGroup.h"
#include "game/gadgets/Balloon.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Parameter.h"
#include "game/gadgets/Thruster.h"
#include "game/player/RagdollPart.h"
#include "game/tools/BackManager.h"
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
  G* gadget = placed.Get<G>();
  Parameter* panel = ScriptHelper::Panel().Get();
  if (gadget && panel) TakeSettings(panel->*record, *gadget);
}

}  // namespace

void ToolGun::OnCreate() {
  audio_source = scene_object()->Get<SoundSource>();
  mask = LayerMask::GetMask({"Object"});
}

void ToolGun::OnActivate() {
  if (tool_tips) tool_tips->SetActive(true);
}

void ToolGun::OnDeactivate() {
  if (tool_tips) tool_tips->SetActive(false);
}

void ToolGun::SetMode(int m) {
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

void ToolGun::GetObject() {
  RaycastHit hit;
  const bool hit_any = Physics::Raycast(transform()->position(), transform()->forward(), hit, distance, mask);
  if (mode == Mode::Delete && CutRopeAlongAim(hit_any ? hit.distance : distance)) return;
  if (!hit_any) {
    // A rope's or a balloon's end may be the map itself, which lies on other layers than the props.
    const int world = ~LayerMask::GetMask({"Object", "Player"});
    if ((mode == Mode::Rope || mode == Mode::Balloon) &&
        Physics::Raycast(transform()->position(), transform()->forward(), hit, distance, world)) {
      if (mode == Mode::Rope)
        Rope(nullptr, hit);
      else
        Balloon(nullptr, hit);
    }
    return;
  }
  SceneObject* h = hit.transform->scene_object();
  SceneObject* c = hit.collider->scene_object();

  if (h->HasTag("Balloon")) {
    if (mode == Mode::Delete) {
      if (game::Balloon* balloon = h->Get<game::Balloon>()) balloon->LetLoose();
      Say("Balloon shot loose");
      PlaySound();
    }
    return;
  }
  if (!IsPart(*h) && (mode == Mode::Rope || mode == Mode::Balloon)) {
    // The world's end of a rope or a balloon's.
    if (mode == Mode::Rope)
      Rope(nullptr, hit);
    else
      Balloon(nullptr, hit);
    return;
  }
  if (weld_group::IsGadget(*c)) {
    if (mode == Mode::Delete) {
      World::Destroy(c);
      PlaySound();
    }
    return;
  }
  if (mode == Mode::Duplicate && currentDuplicate) {
    Duplicate(currentDuplicate.Get(), hit.point + glm::vec3(0.f, HeightObject(currentDuplicate.Get()), 0.f));
    PlaySound();
  }
  if (mode == Mode::Dynamite && Dynamite(hit.point + glm::vec3(0.f, 1.f, 0.f))) PlaySound();
  if (IsPart(*h))
    ApplyMode(h, hit);
  else if (mode == Mode::Axle || mode == Mode::Paint)
    Say(std::string(mode == Mode::Axle ? "Axle" : "Paint") + ": aim at a prop");
}

void ToolGun::ApplyMode(SceneObject* h, const RaycastHit& hit) {
  const bool limb = weld_group::IsLimb(*h);
  switch (mode) {
    case Mode::Weld:
      if (!h->HasTag("WeldObject")) return;
      PlaySound();
      if (!currentWeld)
        currentWeld = h->transform();
      else
        WeldObjects(currentWeld.Get(), h->transform());
      return;
    case Mode::Delete:
      if (limb)
        DeleteRagdoll(h);
      else
        Delete(h);
      PlaySound();
      return;
    case Mode::Duplicate:
      if (limb || currentDuplicate) return;
      currentDuplicate = h->transform();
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

void ToolGun::WeldObjects(Transform* first, Transform* second) {
  if (first == second) return;
  Transform* root1 = GetParentObject(first);
  Transform* root2 = GetParentObject(second);
  if (root1 == root2) return;  // two parts of one group: already one body
  if (back_manager) back_manager->AddWeldObject(first->scene_object(), second->scene_object());
  std::vector<Transform*> moving;
  root1->ForEachInSubtree([&](Transform& t) {
    if (t.scene_object()->active_in_hierarchy() && weld_group::IsPart(*t.scene_object())) moving.push_back(&t);
  });
  for (Transform* t : moving) t->SetParent(root2, true);
  // A hover ball's joint goes with the first body at the end of this frame; fixed to the merged
  // body at once, the ball never spends a physics step loose inside the group it half sits in.
  for (Transform* t : moving)
    if (t->scene_object()->HasTag("HoverBall"))
      if (game::HoverBall* ball = t->scene_object()->Get<game::HoverBall>()) ball->ResetRigdbodyParent();
  if (Rigidbody* body = root1->scene_object()->Get<Rigidbody>()) World::Destroy(body);
  currentWeld = nullptr;
}

void ToolGun::Delete(SceneObject* h) {
  World::Destroy(h);
}

void ToolGun::DeleteRagdoll(SceneObject* h) {
  RagdollPart* part = h->Get<RagdollPart>();
  World::Destroy(part && part->parent ? part->parent.Get() : h);
}

float ToolGun::HeightObject(Transform* tr) {
  if (!tr) return 0.f;
  Collider* collider = tr->scene_object()->Get<Collider>();
  if (!collider) collider = tr->scene_object()->GetInChildren<Collider>();
  return collider ? collider->bounds().extents.y : 0.f;
}

void ToolGun::Duplicate(Transform* source, glm::vec3 position) {
  SceneObject* original = source->scene_object();
  currentDuplicate = nullptr;
  if (!original->Get<Rigidbody>()) return;
  SceneObject* copy = World::Clone(*original, position, source->rotation());
  copy->name = original->name;
  DropOutsideTies(*copy);
  Record(copy);
}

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
  if (placed) placed->transform()->SetParent(GetParentObject(h->transform()), true);
  return placed;
}

void ToolGun::Thruster(SceneObject* h, const RaycastHit& hit) {
  SceneObject* placed = Fit("Thruster", h, hit.point, LookRotation(-hit.normal, glm::vec3(0, 1, 0)));
  if (!placed) return;
  TakePanelSettings<game::Thruster>(*placed, &Parameter::thrusterSettings);
  Record(placed);
  PlaySound();
}

void ToolGun::HoverBall(SceneObject* h, const RaycastHit& hit) {
  SceneObject* placed = Fit("HoverBall", h, hit.point, glm::quat(1, 0, 0, 0));
  if (!placed) return;
  TakePanelSettings<game::HoverBall>(*placed, &Parameter::hoverSerttings);
  Record(placed);
  PlaySound();
}

bool ToolGun::Dynamite(glm::vec3 position) {
  SceneObject* placed = Place("Dynamite", position, nullptr);
  if (!placed) return false;
  TakePanelSettings<game::Dynamite>(*placed, &Parameter::dynamiteSettings);
  Record(placed);
  return true;
}

}  // namespace game
