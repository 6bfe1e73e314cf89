/*
 * Stores paint and ties (axles and ropes) in a save and makes them again on loading. Pointers
 * cannot be written to a file, so SavedPlaces first numbers the objects and their parts, and
 * WriteTies names a tie's other end by those numbers. On loading, TieLoader gathers objects and
 * parts under the same numbers and holds the tie elements back until Finish, because a tie may
 * name an element that comes later in the file. Both sides have to count in the same order, or
 * ties would join the wrong objects.
 */
#include "game/persistence/internal/SavedMachines.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/WeldGroup.h"
#include "game/gadgets/AxleSettings.h"
#include "game/gadgets/Paint.h"
#include "game/gadgets/RopeSettings.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/persistence/internal/SavedSettings.h"
#include "game/player/Ragdoll.h"

namespace game::internal {

using namespace engine;

namespace {

void WriteVector(pugi::xml_node e, const char* x, const char* y, const char* z, glm::vec3 v) {
  SaveAndLoad::attribute(x, e, v.x);
  SaveAndLoad::attribute(y, e, v.y);
  SaveAndLoad::attribute(z, e, v.z);
}

// Each component is held within -limit to limit, so a file that was edited by hand cannot bring in
// huge values: with a limit of 1, a 7 is read as 1.
glm::vec3 ReadVector(const pugi::xml_node& node, const char* x, const char* y, const char* z, float limit) {
  const auto one = [&](const char* name) { return std::clamp(SaveAndLoad::GetFloat(node, name), -limit, limit); };
  return {one(x), one(y), one(z)};
}

/// The parts a save lists of a group, in the writer's order (the reader makes them in it).
std::vector<SceneObject*> SavedParts(const SceneObject& object) {
  std::vector<SceneObject*> out;
  if (const Ragdoll* ragdoll = object.Get<Ragdoll>(); ragdoll && object.tag == "Ragdoll") {
    // A missing limb keeps its place as a null entry. Left out, it would shift the later limbs
    // down by one, and ties to them would land on the wrong limb.
    for (const Ref<Rigidbody>& limb : ragdoll->body_parts) out.push_back(limb ? limb->scene_object() : nullptr);
    return out;
  }
  Transform* root = object.transform();
  // The root is not a part of itself, and inactive parts are passed over, so they take up no
  // number.
  root->ForEachInSubtree([&](Transform& t) {
    SceneObject& part = *t.scene_object();
    if (&t != root && part.active_in_hierarchy() && weld_group::IsPart(part)) out.push_back(&part);
  });
  return out;
}

}  // namespace

bool IsTieElement(const char* name) { return std::strcmp(name, "Axle") == 0 || std::strcmp(name, "Rope") == 0; }

void WritePaint(pugi::xml_node element, const SceneObject& object) {
  const Paint* paint = object.Get<Paint>();
  if (!paint) return;
  WriteVector(element, "PaintR", "PaintG", "PaintB", glm::vec3(paint->color));
}

// PaintR alone decides whether there is paint to read. Colours are held to 0 to 1, so a PaintG of
// -0.5 becomes 0, and the alpha is set to 1 because the file does not carry it.
void ReadPaint(const pugi::xml_node& node, SceneObject& object) {
  if (!node.attribute("PaintR")) return;
  const glm::vec3 c = glm::clamp(ReadVector(node, "PaintR", "PaintG", "PaintB", 1.f), glm::vec3(0.f), glm::vec3(1.f));
  Paint::Apply(object, glm::vec4(c, 1.f));
}

// An object's index in `objects` becomes its element number, so the elements have to be written in
// this same order. The first part of the third object is stored as {2, 0}, the object itself as
// {2, -1}. The keys are addresses, so the objects must outlive this table.
SavedPlaces::SavedPlaces(const std::vector<Transform*>& objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    const SceneObject& object = *objects[i]->scene_object();
    places_[&object] = {static_cast<int>(i), -1};
    const std::vector<SceneObject*> parts = SavedParts(object);
    for (size_t k = 0; k < parts.size(); ++k)
      if (parts[k]) places_[parts[k]] = {static_cast<int>(i), static_cast<int>(k)};
  }
}

void SavedPlaces::WriteTies(pugi::xml_node element, const SceneObject& owner) const {
  // Writes the numbers of the other end and returns false when that end is not being saved. A tie
  // to the world gets no "To" at all, and Finish takes its absence as the sign for one.
  const auto other_end = [&](const Tie& tie, pugi::xml_node e) {
    if (tie.to_world) return true;
    const Transform* other = tie.other.Get();
    const auto it = other ? places_.find(other->scene_object()) : places_.end();
    if (it == places_.end()) return false;
    SaveAndLoad::attribute("To", e, it->second.first);
    if (it->second.second >= 0) SaveAndLoad::attribute("ToPart", e, it->second.second);
    return true;
  };
  for (const Axle* axle : owner.GetAll<Axle>()) {
    // A tie that is about to be destroyed can still be found on its owner, but should not come
    // back with the save.
    if (axle->marked_for_destroy()) continue;
    // The element has to exist before other_end can write into it, so it is added first and taken
    // out again when the other end turns out not to be saved.
    pugi::xml_node e = element.append_child("Axle");
    if (!other_end(*axle, e)) {
      element.remove_child(e);
      continue;
    }
    WriteVector(e, "Px", "Py", "Pz", axle->pivot);
    WriteVector(e, "Ax", "Ay", "Az", axle->axis);
    WriteSettings<AxleSettings>(e, *axle);
  }
  for (const Rope* rope : owner.GetAll<Rope>()) {
    if (rope->marked_for_destroy()) continue;
    pugi::xml_node e = element.append_child("Rope");
    if (!other_end(*rope, e)) {
      element.remove_child(e);
      continue;
    }
    WriteVector(e, "Px", "Py", "Pz", rope->own_end);
    WriteVector(e, "Ox", "Oy", "Oz", rope->other_end);
    WriteSettings<RopeSettings>(e, *rope);
  }
}

// Grows both lists together, so one index serves for either. Numbers that were passed over stay
// null: starting at index 3 leaves 0 to 2 empty, and Finish skips ties that point there.
void TieLoader::Element(int index) {
  if (index < 0) return;
  if (objects_.size() <= static_cast<size_t>(index)) {
    objects_.resize(index + 1, nullptr);
    parts_.resize(index + 1);
  }
  current_ = index;
}

void TieLoader::Made(SceneObject* object) {
  if (current_ >= 0) objects_[current_] = object;
}

// The place in the list is the "ToPart" number, so parts have to be reported in the order
// SavedParts gives them.
void TieLoader::Part(SceneObject* part) {
  if (current_ >= 0) parts_[current_].push_back(part);
}

// The node is a handle into the parsed document, not a copy, so that document has to stay alive
// until Finish has run.
void TieLoader::Tie(const pugi::xml_node& node, SceneObject& owner) { ties_.emplace_back(node, &owner); }

void TieLoader::Finish(const std::string& file) {
  for (const auto& [node, owner_ref] : ties_) {
    SceneObject* owner = owner_ref.Get();
    // The owner may have been destroyed since its tie was collected; such a tie is dropped without
    // a log line.
    if (!owner) continue;
    const bool to_world = !node.attribute("To");
    SceneObject* other = nullptr;
    if (!to_world) {
      const int to = SaveAndLoad::GetInt(node, "To");
      const int part = node.attribute("ToPart") ? SaveAndLoad::GetInt(node, "ToPart") : -1;
      // Both numbers come from the file, so each is checked against what was really made before it
      // is used as an index.
      if (to >= 0 && static_cast<size_t>(to) < objects_.size() && objects_[to]) {
        if (part < 0)
          other = objects_[to];
        else if (static_cast<size_t>(part) < parts_[to].size())
          other = parts_[to][part];
      }
    }
    const bool axle = std::strcmp(node.name(), "Axle") == 0;
    // A tie needs two different ends, so one that leads back to its owner is refused. An axle also
    // needs an object at its other end, while a rope may hang from the world.
    if ((!to_world && (!other || other == owner)) || (axle && to_world)) {
      Log::Warning("the save " + file + " has a \"" + node.name() + "\" on \"" + owner->name + "\" (at byte " +
                   std::to_string(node.offset_debug()) + ") whose other end is not in the file; it is skipped");
      continue;
    }
    game::Tie* tie = nullptr;
    if (axle) {
      auto* a = owner->Add<Axle>();
      a->pivot = ReadVector(node, "Px", "Py", "Pz", sane::kDistance);
      a->axis = ReadVector(node, "Ax", "Ay", "Az", 1.f);
      // An axis shorter than 0.0001 gives no usable direction, so the X axis takes its place.
      if (glm::length(a->axis) < 1e-4f) a->axis = {1.f, 0.f, 0.f};
      ReadSettings<AxleSettings>(node, *a);
      tie = a;
    } else {
      auto* r = owner->Add<Rope>();
      r->own_end = ReadVector(node, "Px", "Py", "Pz", sane::kDistance);
      r->other_end = ReadVector(node, "Ox", "Oy", "Oz", sane::kDistance);
      ReadSettings<RopeSettings>(node, *r);
      // Corrected after ReadSettings, which could otherwise put the bad values back: a length of 0
      // becomes 0.01, and a thickness of 0 or less becomes 0.05.
      r->length = std::max(r->length, 0.01f);
      if (r->thickness <= 0.f) r->thickness = 0.05f;
      tie = r;
    }
    tie->to_world = to_world;
    if (other) tie->other = other->transform();
  }
  // Drops the document handles, so a second Finish would not make the same ties twice.
  ties_.clear();
}

}  // namespace game::internal
