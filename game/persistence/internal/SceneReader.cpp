/*
 * Turns the elements under a save's document element back into scene objects: the element's name
 * selects a template, the template is cloned, and the clone takes its pose, gadget settings and
 * paint from the element. Restore picks the ragdoll or the rigid path by the template's tag, and
 * the rigid path goes on to build the welded parts. Both paths report what they make, and the ties
 * they meet, to ties_, which is finished only after the last element, when the objects at both
 * ends of a tie have had their turn. The template cache and the staging object serve the whole
 * load.
 */
#include "game/persistence/internal/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <vector>

#include "engine/app/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/core/SaneRange.h"
#include "game/gadgets/BalloonSettings.h"
#include "game/gadgets/DynamiteSettings.h"
#include "game/gadgets/HoverSettings.h"
#include "game/gadgets/ThrusterSettings.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/persistence/internal/SavedSettings.h"
#include "game/player/Ragdoll.h"

namespace game::internal {

using namespace engine;

namespace {

// Places and velocities beyond the sane range (game/core/SaneRange.h) are clamped to it; angles
// keep their turn within one revolution.

float Clamped(const pugi::xml_node& node, const char* name, float limit) {
  return std::clamp(SaveAndLoad::GetFloat(node, name), -limit, limit);
}
glm::vec3 Vector(const pugi::xml_node& node, const char* x, const char* y, const char* z, float limit) {
  return {Clamped(node, x, limit), Clamped(node, y, limit), Clamped(node, z, limit)};
}
glm::vec3 Position(const pugi::xml_node& node) { return Vector(node, "Px", "Py", "Pz", sane::kDistance); }
glm::vec3 Velocity(const pugi::xml_node& node) { return Vector(node, "Vx", "Vy", "Vz", sane::kSpeed); }
glm::vec3 Angles(const pugi::xml_node& node) {
  // fmod keeps the sign of the saved angle: 725 becomes 5 and -450 becomes -90.
  const auto turn = [&](const char* name) { return std::fmod(SaveAndLoad::GetFloat(node, name), 360.f); };
  return {turn("Rx"), turn("Ry"), turn("Rz")};
}

size_t ElementCount(const pugi::xml_node& node) {
  size_t n = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) ++n;
  return n;
}

}  // namespace

SceneObject* SceneReader::Template(const char* name) {
  // The null entry goes in before the library is asked, so an unknown name is remembered too and
  // the next element of that name gets null without another lookup.
  auto [it, added] = templates_.try_emplace(name, nullptr);
  if (added && TemplateLibrary::Exists(it->first)) it->second = TemplateLibrary::Load(it->first);
  return it->second;
}

void SceneReader::Skip(const pugi::xml_node& node, const std::string& why) const {
  Log::Warning("the save " + file_ + " has a \"" + node.name() + "\" (at byte " + std::to_string(node.offset_debug()) +
               ") that " + why + "; it is skipped");
}

int SceneReader::Restore(const pugi::xml_node& map) {
  int restored = 0, index = 0;
  for (pugi::xml_node node = map.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    // The index advances for skipped elements as well, so it follows the file and not the objects
    // made: after one good and one unknown element, the third still gets index 2.
    ties_.Element(index++);
    SceneObject* original = Template(node.name());
    if (!original) continue;  // no template of that name: the node and all in it are skipped
    const bool made = original->tag == "Ragdoll" ? RestoreRagdoll(node, *original) : RestoreRigid(node, *original);
    if (made) ++restored;
  }
  ties_.Finish(file_);
  return restored;
}

bool SceneReader::RestoreRagdoll(const pugi::xml_node& node, SceneObject& original) {
  const Ragdoll* shape = original.Get<Ragdoll>();
  const size_t limbs = shape ? shape->body_parts.size() : 0;
  if (!shape) {
    Skip(node, "is tagged Ragdoll but has no limbs");
    return false;
  }
  // This bound keeps body_parts[index] in range further down. Fewer elements than limbs are
  // accepted: the limbs left over keep the template's pose and end up not kinematic, because their
  // flags start out false.
  if (ElementCount(node) > limbs) {
    Skip(node, "lists more limbs than the ragdoll's " + std::to_string(limbs));
    return false;
  }
  SceneObject* copy = World::Clone(original, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  copy->name = node.name();
  ties_.Made(copy);
  const std::vector<Ref<Rigidbody>>& body_parts = copy->Get<Ragdoll>()->body_parts;
  // A missing limb is reported as null rather than left out, so the sequence of Part calls matches
  // body_parts entry for entry.
  for (const Ref<Rigidbody>& limb : body_parts) ties_.Part(limb ? limb->scene_object() : nullptr);
  // The limbs are all frozen before the first one is moved and get their saved flags only in the
  // last loop, so none is free while its neighbours still stand in the template's pose.
  for (const Ref<Rigidbody>& limb : body_parts)
    if (limb) limb->SetIsKinematic(true);
  std::vector<bool> kinematic(body_parts.size(), false);
  size_t i = 0;
  for (pugi::xml_node element = node.first_child(); element; element = element.next_sibling()) {
    if (element.type() != pugi::node_element) continue;
    // Counted before the null test below, so that the element after a missing limb still goes to
    // its own entry.
    const size_t index = i++;
    Rigidbody* limb = body_parts[index].Get();
    if (!limb) continue;
    kinematic[index] = SaveAndLoad::GetBool(element, "Kinematic");
    Transform* t = limb->transform();
    if (kinematic[index]) t->SetParent(nullptr, true);  // a frozen limb stays where it was put
    t->SetPosition(Position(element));
    t->SetEulerAngles(Angles(element));
    RestoreMachine(element, *limb->scene_object());
  }
  for (size_t k = 0; k < body_parts.size(); ++k)
    if (Rigidbody* limb = body_parts[k].Get()) limb->SetIsKinematic(kinematic[k]);
  return true;
}

bool SceneReader::RestoreRigid(const pugi::xml_node& node, SceneObject& original) {
  // Tested on the template before anything is cloned: a refusal leaves nothing behind in the
  // scene, and the code below can use the copy's body without a test.
  if (!original.Get<Rigidbody>()) {
    Skip(node, "names a template without a body");
    return false;
  }
  // "Mass" is not read: the object keeps its template's mass.
  const glm::vec3 position = Position(node);
  SceneObject* copy = World::Clone(original, position, glm::quat(1.f, 0.f, 0.f, 0.f));
  Rigidbody* body = copy->Get<Rigidbody>();
  // Held kinematic while it is put in place; the saved flag, gravity and velocity follow once the
  // pose is final.
  body->SetIsKinematic(true);
  copy->transform()->SetPositionAndRotation(position, Euler(Angles(node)));
  body->SetIsKinematic(SaveAndLoad::GetBool(node, "Kinematic"));
  body->SetUseGravity(SaveAndLoad::GetBool(node, "Gravity"));
  body->SetVelocity(Velocity(node));
  copy->name = node.name();
  ties_.Made(copy);
  if (Dynamite* dynamite = copy->Get<Dynamite>()) ReadSettings<DynamiteSettings>(node, *dynamite);
  if (Balloon* balloon = copy->Get<Balloon>()) ReadSettings<BalloonSettings>(node, *balloon);
  RestoreMachine(node, *copy);
  // Tie elements sit among the part elements and were already handled by RestoreMachine. A part
  // with an unknown name yields null and is still reported, so one Part call is made for each part
  // element.
  for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling())
    if (part.type() == pugi::node_element && !IsTieElement(part.name())) ties_.Part(RestorePart(part, *copy));
  return true;
}

void SceneReader::RestoreMachine(const pugi::xml_node& node, SceneObject& object) {
  ReadPaint(node, object);
  // Ties are only handed over here, together with the object that carries them, since the other
  // end may not have been made yet.
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && IsTieElement(child.name())) ties_.Tie(child, object);
}

SceneObject* SceneReader::RestorePart(const pugi::xml_node& node, SceneObject& object) {
  SceneObject* original = Template(node.name());
  if (!original) return nullptr;
  // Made inside the inactive staging object, the copy wakes only once it is under the group.
  SceneObject* copy = World::Clone(*original, Staging());
  if (Rigidbody* body = copy->Get<Rigidbody>(); body && copy->tag != "HoverBall") {
    // A welded part adds its colliders to the group's body. Its own body goes at the frame's end;
    // removed before the copy wakes, it never enters the physics world.
    body->SetIsKinematic(true);
    World::Destroy(body);
  }
  if (Thruster* thruster = copy->Get<Thruster>()) ReadSettings<ThrusterSettings>(node, *thruster);
  if (HoverBall* ball = copy->Get<HoverBall>()) ReadSettings<HoverSettings>(node, *ball);
  copy->name = node.name();
  Transform* t = copy->transform();
  t->SetLocalPosition(glm::vec3(0.f));  // at the world origin with no rotation, as every copy starts
  t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  t->SetParent(object.transform(), true);
  // The saved pose is relative to the group, so it is set after the parenting; set earlier, it
  // would count from the staging object. With an unrotated, unscaled group at x = 10, a part saved
  // with Px 1 ends up at x = 11.
  t->SetLocalPosition(Position(node));
  t->SetLocalEulerAngles(Angles(node));
  RestoreMachine(node, *copy);
  return copy;
}

Transform* SceneReader::Staging() {
  // Made on the first request, so a save without parts creates no staging object. It is switched
  // off before a copy is placed in it.
  if (!staging_) {
    staging_ = World::Active().CreateObject("Loading a save");
    staging_->SetActive(false);
  }
  return staging_.Get() ? staging_->transform() : nullptr;
}

SceneReader::~SceneReader() {
  // RestorePart moves each copy out to its group before it returns, so no restored part goes down
  // with the staging object.
  if (staging_) World::Destroy(staging_.Get());
}

}  // namespace game::internal
