// The tool gun's machine modes: axles, ropes, balloons and paint.
#include <cmath>
#include <string>

#include "engine/app/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Model.h"
#include "engine/scene/World.h"
#include "game/core/Notices.h"
#include "game/core/ScriptHelper.h"
#include "game/core/WeldGroup.h"
#include "game/gadgets/Axle.h"
#include "game/gadgets/Balloon.h"
#include "game/gadgets/Paint.h"
#include "game/gadgets/Parameter.h"
#include "game/gadgets/Rope.h"
#include "game/tools/BackManager.h"
#include "game/tools/ToolGun.h"
#include "game/tools/ToolGunFeedback.h"

namespace game {

using namespace engine;

namespace {

/// How close the aim must pass a rope for the delete mode to cut it, metres.
constexpr float kRopeAimWidth = 0.25f;
/// A balloon's rope when the panel's rope length is 0, metres.
constexpr float kBalloonRope = 2.5f;

/// The panel's record of the machines' settings, or null without a panel.
Parameter* Panel() { return ScriptHelper::Panel().Get(); }

/// The wheel's axis `axis` (in its own space), turned round if need be so that it points the positive
/// way along the axis of `body` it lies closest to: every wheel axled onto one body then turns the
/// same way for the same motor speed, whichever side of the body it is on.
glm::vec3 SameWayOn(const Transform& body, const Transform& wheel, glm::vec3 axis) {
  const glm::vec3 on_body = body.DirectionToLocal(wheel.DirectionToWorld(axis));
  int widest = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(on_body[i]) > std::abs(on_body[widest])) widest = i;
  return on_body[widest] < 0.f ? -axis : axis;
}

}  // namespace

void ToolGun::Say(const std::string& text) {
  Log::Info("tool gun: " + text);
  Notices::Post(text);
}

void ToolGun::Refuse(const std::string& why) {
  Log::Info("tool gun: " + why);
  if (feedback_)
    feedback_->Refused(why);
  else
    Notices::Post(why);
}

// The refusals (a limb, the wheel's own group, two ends in the world) come first, in ToolGun::Refusal.

void ToolGun::Axle(SceneObject* h, const RaycastHit& hit) {
  Transform* wheel = Pending(currentAxle);
  if (!wheel) {
    currentAxle = h->transform();
    pick_point = h->transform()->PointToLocal(hit.point);
    pick_normal = h->transform()->DirectionToLocal(hit.normal);
    Say(kAxleSecond);
    PlaySound();
    return;
  }
  game::Axle* axle = wheel->scene_object()->Add<game::Axle>();
  axle->other = h->transform();
  axle->pivot = pick_point;
  axle->axis = SameWayOn(*h->transform()->root(), *wheel, pick_normal);
  if (Parameter* panel = Panel()) TakeSettings(panel->axleSettings, *axle);
  currentAxle = nullptr;
  if (back_manager) back_manager->AddTie(axle);
  Notices::Withdraw(kAxleSecond);
  Say("Axle fitted");
  PlaySound();
}

void ToolGun::Rope(SceneObject* h, const RaycastHit& hit) {
  Transform* first = Pending(currentRope);
  const bool have_first = rope_from_world || first;
  if (!have_first) {
    currentRope = h ? h->transform() : nullptr;
    rope_from_world = !h;
    pick_point = h ? h->transform()->PointToLocal(hit.point) : hit.point;
    Say(kRopeSecond);
    PlaySound();
    return;
  }
  // The rope sits on a prop and ties it to the other end: the world, or another prop or a limb.
  const glm::vec3 first_world = rope_from_world ? pick_point : first->PointToWorld(pick_point);
  const bool swap = rope_from_world || (weld_group::IsLimb(*first->scene_object()) && h && !weld_group::IsLimb(*h));
  SceneObject* owner = swap ? h : first->scene_object();
  game::Rope* rope = owner->Add<game::Rope>();
  if (swap) {
    rope->own_end = h->transform()->PointToLocal(hit.point);
    rope->to_world = rope_from_world;
    if (!rope_from_world) rope->other = first;
    rope->other_end = pick_point;
  } else {
    rope->own_end = pick_point;
    rope->to_world = !h;
    if (h) rope->other = h->transform();
    rope->other_end = h ? h->transform()->PointToLocal(hit.point) : hit.point;
  }
  if (Parameter* panel = Panel()) TakeSettings(panel->ropeSettings, *rope);
  if (rope->length <= 0.f) rope->length = glm::length(hit.point - first_world);
  currentRope = nullptr;
  rope_from_world = false;
  if (back_manager) back_manager->AddTie(rope);
  Notices::Withdraw(kRopeSecond);
  Say("Rope tied");
  PlaySound();
}

void ToolGun::Balloon(SceneObject* h, const RaycastHit& hit) {
  Parameter* panel = Panel();
  const float rope_length = panel && panel->ropeSettings.length > 0.f ? panel->ropeSettings.length : kBalloonRope;
  SceneObject* balloon = Place("Balloon", hit.point + glm::vec3(0.f, rope_length + 0.5f, 0.f), nullptr);
  if (!balloon) return;
  game::Balloon* lift = balloon->Get<game::Balloon>();
  if (lift && panel) TakeSettings(panel->balloonSettings, *lift);
  Paint::Apply(*balloon, game::Balloon::Colour(balloons_fitted_++));
  game::Rope* rope = balloon->Add<game::Rope>();
  rope->own_end = {0.f, -0.5f, 0.f};
  rope->to_world = !h;
  if (h) rope->other = h->transform();
  rope->other_end = h ? h->transform()->PointToLocal(hit.point) : hit.point;
  rope->length = rope_length;
  rope->thickness = 0.02f;
  Record(balloon);
  if (feedback_) feedback_->Placed(*balloon);
  Say("Balloon fitted");
  PlaySound();
}

void ToolGun::Paint(SceneObject* h) {
  Parameter* panel = Panel();
  const glm::vec4 colour = game::Paint::Palette(panel ? panel->paintSettings.colour : 0);
  std::vector<SceneObject*> props{h};
  if (panel && panel->paintSettings.whole_group) {
    props.clear();
    h->transform()->root()->ForEachInSubtree([&](Transform& t) {
      if (weld_group::IsProp(*t.scene_object())) props.push_back(t.scene_object());
    });
  }
  if (back_manager) back_manager->AddPaint(props);
  for (SceneObject* prop : props) game::Paint::Apply(*prop, colour);
  Say(props.size() > 1 ? "Group painted" : "Painted");
  PlaySound();
}

bool ToolGun::CutRopeAlongAim(float reach) {
  game::Rope* nearest = nullptr;
  float nearest_along = reach;
  const glm::vec3 origin = transform()->position(), direction = transform()->forward();
  World::ForEachLiveObject([&](SceneObject& o) {
    if (!o.active_in_hierarchy()) return;
    for (game::Rope* rope : o.GetAll<game::Rope>()) {
      float along = 0.f;
      const float gap = rope->DistanceToRay(origin, direction, nearest_along, &along);
      if (gap >= 0.f && gap <= kRopeAimWidth && along <= nearest_along) {
        nearest = rope;
        nearest_along = along;
      }
    }
  });
  if (!nearest) return false;
  nearest->Cut();
  Say("Rope cut");
  PlaySound();
  return true;
}

void ToolGun::DropOutsideTies(SceneObject& copy) {
  for (Tie* tie : TiesIn(copy)) {
    Transform* end = tie->other.Get();
    // A tie to an outside prop or to the world would drag the copy back to the original's place.
    const bool inside = end && (end == copy.transform() || end->IsChildOf(copy.transform()));
    if (!inside) tie->Cut();
  }
}

}  // namespace game
