/*
 * Turns a list of scene objects into save text, one object at a time: Write builds the object's
 * element in a small document, prints it into the text and removes it before the next. Writer does
 * the building, through Ragdoll for objects with that tag and through Rigid, which gathers the
 * weld group's parts, for the others. Its element count and the saved places span the whole list,
 * so one Writer has to serve the entire save. The first failure ends the save with its reason in
 * the error string and the text emptied.
 */
#include "game/persistence/internal/SceneWriter.h"

#include <pugixml.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/core/WeldGroup.h"
#include "game/gadgets/BalloonSettings.h"
#include "game/gadgets/DynamiteSettings.h"
#include "game/gadgets/HoverSettings.h"
#include "game/gadgets/ThrusterSettings.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/internal/Carried.h"
#include "game/persistence/internal/SavedMachines.h"
#include "game/persistence/internal/SavedSettings.h"
#include "game/persistence/internal/XmlName.h"
#include "game/player/Ragdoll.h"

namespace game::internal {

using namespace engine;

namespace {

class StringWriter final : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  // Appends, because pugixml may deliver one element in several chunks and the text already holds
  // the elements before it.
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

class Writer {
 public:
  Writer(std::string& error, const SavedPlaces& places) : error_(error), places_(places) {}

  // An element named after `object` under `parent`; false (the reason kept) when the name is no XML name
  // or the save would hold more objects than a save may.
  bool Element(pugi::xml_node parent, const SceneObject& object, pugi::xml_node& element) {
    // The name is tested before the count goes up and before anything is appended, so a refused
    // object leaves the document as it was.
    if (!IsXmlName(object.name)) return Fail("\"" + object.name + "\" cannot be saved: the name is not an XML name.");
    // Free-standing objects, parts and limbs all count here: a ragdoll with 10 limbs uses up 11.
    // Counting before comparing lets exactly kMaxObjects elements through and refuses the next.
    if (++elements_ > SaveDocument::kMaxObjects) return Fail(SaveDocument::Excess(elements_, 0));
    element = parent.append_child(object.name.c_str());
    return true;
  }

  // The caller chooses the frame of reference: world pose for free-standing objects and limbs,
  // local pose for welded parts. The attributes do not tell which, so SceneReader has to make the
  // same choice.
  static void Placement(pugi::xml_node e, const glm::vec3& p, const glm::vec3& r) {
    SaveAndLoad::attribute("Px", e, p.x);
    SaveAndLoad::attribute("Py", e, p.y);
    SaveAndLoad::attribute("Pz", e, p.z);
    SaveAndLoad::attribute("Rx", e, r.x);
    SaveAndLoad::attribute("Ry", e, r.y);
    SaveAndLoad::attribute("Rz", e, r.z);
  }

  bool Ragdoll(pugi::xml_node map, const SceneObject& object) {
    const game::Ragdoll* ragdoll = object.Get<game::Ragdoll>();
    if (!ragdoll) return Fail("\"" + object.name + "\" cannot be saved: it is tagged Ragdoll but has no limbs.");
    pugi::xml_node element;
    if (!Element(map, object, element)) return false;
    for (const Ref<Rigidbody>& limb_body : ragdoll->body_parts) {
      const Rigidbody* body = limb_body.Get();
      // A lost limb fails the save instead of being left out, because SceneReader matches limb
      // elements to body_parts by position and a gap would shift the later limbs onto the wrong
      // bodies.
      if (!body) return Fail("\"" + object.name + "\" cannot be saved: one of its limbs is gone.");
      pugi::xml_node limb;
      if (!Element(element, *body->scene_object(), limb)) return false;
      const Transform* t = body->transform();
      Placement(limb, t->position(), t->euler_angles());
      // A carried limb is kinematic only while it hangs under the carrier.
      SaveAndLoad::attribute("Kinematic", limb, body->isKinematic() && !IsCarriedLimb(*t, *object.transform()));
      places_.WriteTies(limb, *body->scene_object());
    }
    return true;
  }

  bool Rigid(pugi::xml_node map, const SceneObject& object) {
    const Rigidbody* body = object.Get<Rigidbody>();
    if (!body) return Fail("\"" + object.name + "\" cannot be saved: it has no body.");
    pugi::xml_node element;
    if (!Element(map, object, element)) return false;
    Transform* root = object.transform();
    Placement(element, root->position(), root->euler_angles());
    // A carried prop is written as dropped where it hangs: at rest, falling, not frozen.
    const bool carried = IsCarriedProp(object);
    const glm::vec3 v = carried ? glm::vec3(0.f) : body->velocity();
    SaveAndLoad::attribute("Vx", element, v.x);
    SaveAndLoad::attribute("Vy", element, v.y);
    SaveAndLoad::attribute("Vz", element, v.z);
    SaveAndLoad::attribute("Mass", element, body->mass());
    SaveAndLoad::attribute("Gravity", element, carried || body->useGravity());
    SaveAndLoad::attribute("Kinematic", element, !carried && body->isKinematic());
    if (const Dynamite* dynamite = object.Get<Dynamite>()) WriteSettings<DynamiteSettings>(element, *dynamite);
    if (const Balloon* balloon = object.Get<Balloon>()) WriteSettings<BalloonSettings>(element, *balloon);
    WritePaint(element, object);
    // The visitor returns nothing and so cannot stop the walk; once this is false, the remaining
    // visits return at once and the first reason stays in error_.
    bool ok = true;
    size_t parts = 0;
    root->ForEachInSubtree([&](Transform& t) {
      SceneObject& part = *t.scene_object();
      if (!ok || &t == root || !part.active_in_hierarchy() || !weld_group::IsPart(part)) return;
      // Counted per group, on top of the count for the whole save in Element; either limit can end
      // the save. Exactly kMaxPartsPerGroup parts pass.
      if (++parts > SaveDocument::kMaxPartsPerGroup) {
        ok = Fail(SaveDocument::Excess(0, parts));
        return;
      }
      ok = Part(element, part);
    });
    // Also reached after a part has failed, which does no harm to the result: Write then discards
    // all the text.
    places_.WriteTies(element, object);
    return ok;
  }

  bool Part(pugi::xml_node group, const SceneObject& part) {
    pugi::xml_node element;
    if (!Element(group, part, element)) return false;
    const Transform* t = part.transform();
    Placement(element, t->local_position(), t->local_euler_angles());
    // The tag selects the settings table; a part tagged Thruster that has no Thruster component is
    // written with its placement, paint and ties alone.
    if (part.tag == "Thruster") {
      if (const Thruster* thruster = part.Get<Thruster>()) WriteSettings<ThrusterSettings>(element, *thruster);
    } else if (part.tag == "HoverBall") {
      if (const HoverBall* ball = part.Get<HoverBall>()) WriteSettings<HoverSettings>(element, *ball);
    }
    WritePaint(element, part);
    places_.WriteTies(element, part);
    return true;
  }

  // The result is false every time, so a caller can store the reason and give up in one return
  // statement.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

 private:
  std::string& error_;
  // Held by reference, like the error string; both must outlive the Writer, as they do in Write.
  const SavedPlaces& places_;
  size_t elements_ = 0;
};

}  // namespace

bool SceneWriter::Write(const std::string& map, const std::vector<Transform*>& objects, std::string& text,
                        std::string& error) {
  // Output is only ever appended further down, so text left from an earlier call has to go first.
  text.clear();
  if (!IsXmlName(map)) {
    error = "This map cannot be saved: its name \"" + map + "\" is not an XML name.";
    return false;
  }
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(map.c_str());
  StringWriter out(text);
  const unsigned flags = pugi::format_indent | pugi::format_no_declaration;
  if (objects.empty()) {
    document.save(out, "  ", flags, pugi::encoding_utf8);  // the short empty form
    return true;
  }
  // One object's element at a time under the document element, written out and removed again: the
  // document stays within a page or two, where a whole save's elements would take megabytes that
  // the allocator hands back to the system after every save and faults in again for the next.
  text.reserve(objects.size() * 512);  // one allocation for most saves: an object's element with its parts
  // The document element's tags are written by hand because root is never printed in this branch;
  // it only serves as a parent for one object at a time. The name needs no escaping, having passed
  // IsXmlName.
  text.append("<").append(map).append(">\n");
  // Built from the whole list before the first element is written.
  const SavedPlaces places(objects);
  Writer writer(error, places);
  for (const Transform* t : objects) {
    const SceneObject& object = *t->scene_object();
    const bool written = object.tag == "Ragdoll" ? writer.Ragdoll(root, object) : writer.Rigid(root, object);
    if (!written) {
      // Objects already printed are dropped too, so the caller never receives half a save.
      text.clear();
      return false;
    }
    // Root was emptied at the end of the previous turn, so its first child is the object just
    // built. The depth of 1 indents it by two spaces, as a child of the handwritten tag.
    const pugi::xml_node element = root.first_child();
    element.print(out, "  ", flags, pugi::encoding_utf8, 1);
    root.remove_child(element);
  }
  text.append("</").append(map).append(">\n");
  return true;
}

}  // namespace game::internal
