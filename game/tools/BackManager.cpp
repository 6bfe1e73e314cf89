/*
 * Keeps a last-in, first-out list of reversible steps. The Add methods push a record holding what
 * the reversal will need, and Back has Undo pop records until one can be reversed, then reports
 * the result. Records hold references that may have gone empty by then, so each reversal checks
 * its objects before it touches them. A weld takes the longest path: bodies are held still, both
 * objects are detached, children are handed back, and the bodies are released.
 */
#include "game/tools/BackManager.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/core/DisplayName.h"
#include "game/core/Notices.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Paint.h"
#include "game/gadgets/Thruster.h"
#include "game/gadgets/Tie.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(BackManager)

void BackManager::Reflect(Reflector<BackManager>& r) {
  r.Field("back_storage", &BackManager::back_storage)
      .Method("AddDelete", &BackManager::AddDelete)
      .Method("Back", &BackManager::Back);
}

namespace {

/// Still in the scene and not on its way out this frame.
bool Exists(const SceneObject* o) {
  return o && !o->marked_for_destroy();
}

std::vector<Ref<Transform>> ChildrenOf(const SceneObject& o) {
  std::vector<Ref<Transform>> out;
  for (Transform* child : o.transform()->children()) out.emplace_back(child);
  return out;
}

/// A body that existed before the undo: held kinematic while its children move, then given back
/// its velocity and kinematic flag.
struct HeldBody {
  Rigidbody* body = nullptr;
  bool kinematic = false;
  glm::vec3 velocity{0.f};
};

/// Holds `o`'s body still, or gives `o` a new body of the recorded mass (at rest) when it has
/// none and had one at the weld.
HeldBody Hold(SceneObject& o, float recorded_mass) {
  HeldBody held;
  if (Rigidbody* body = o.Get<Rigidbody>()) {
    held = {body, body->isKinematic(), body->velocity()};
    body->SetIsKinematic(true);
  } else if (recorded_mass > 0) {
    // The new body is not entered in `held`, so Release has nothing to restore for it.
    o.Add<Rigidbody>()->SetMass(recorded_mass);
  }
  return held;
}

/// Brings the recorded children back under `parent`, passing over those that are gone; gadgets
/// among them take the body they now belong to.
void Reattach(SceneObject& parent, const std::vector<Ref<Transform>>& children) {
  for (const Ref<Transform>& child : children) {
    Transform* t = child.Get();
    if (!t || !Exists(t->scene_object())) continue;
    t->SetParent(parent.transform(), true);
    SceneObject& o = *t->scene_object();
    if (o.HasTag("Thruster")) {
      if (Thruster* thruster = o.Get<Thruster>()) thruster->ResetRigdbodyParent();
    } else if (o.HasTag("HoverBall")) {
      if (HoverBall* ball = o.Get<HoverBall>()) ball->ResetRigdbodyParent();
    }
  }
}

void Release(const HeldBody& held) {
  if (!held.body) return;
  // The velocity is written while the body is not kinematic, and the recorded flag goes on last,
  // so a body that was kinematic before the undo ends kinematic again.
  held.body->SetIsKinematic(false);
  held.body->SetVelocity(held.velocity);
  held.body->SetIsKinematic(held.kinematic);
}

}  // namespace

void BackManager::OnFrame() {
  // A Z typed into a text field must not undo anything.
  if (Input::KeyPressed(KeyCode::KeyZ) && !Input::text_input_wanted()) Back();
}

void BackManager::AddDelete(SceneObject* g) {
  BackStorage record;
  record.type = BackStorage::Object_Type::DeleteObject;
  record.obj_1 = g;
  back_storage.push_back(std::move(record));
}

void BackManager::AddWeldObject(SceneObject* g1, SceneObject* g2) {
  // The type is not set here because a new record already starts as WeldObject.
  BackStorage record;
  // The mass is written only when a body exists; otherwise the record keeps its default. A null
  // object is stored too, and UndoWeld later refuses that record.
  if (Rigidbody* body = g1 ? g1->Get<Rigidbody>() : nullptr) record.rig_prop_1.mass = body->mass();
  if (Rigidbody* body = g2 ? g2->Get<Rigidbody>() : nullptr) record.rig_prop_2.mass = body->mass();
  record.obj_1 = g1;
  if (g1) record.childrens_1 = ChildrenOf(*g1);
  record.obj_2 = g2;
  if (g2) record.childrens_2 = ChildrenOf(*g2);
  back_storage.push_back(std::move(record));
}

void BackManager::AddTie(Tie* tie) {
  BackStorage record;
  record.type = BackStorage::Object_Type::TieObject;
  record.tie = tie;
  back_storage.push_back(std::move(record));
}

void BackManager::AddPaint(const std::vector<SceneObject*>& props) {
  BackStorage record;
  record.type = BackStorage::Object_Type::PaintObject;
  // Both lists grow together, so index i means the same prop in each. The pointers must not be
  // null. A prop without Paint is recorded with alpha 0, which UndoPaint reads as "remove the
  // paint".
  for (SceneObject* prop : props) {
    const Paint* paint = prop->Get<Paint>();
    record.painted.emplace_back(prop);
    record.paint_before.push_back(paint ? paint->color : glm::vec4(0.f));
  }
  back_storage.push_back(std::move(record));
}

void BackManager::Back() {
  const std::string undone = Undo();
  if (undone.empty()) {
    Notices::Post(kNothingToUndo);
    SoundSource::PlayFlat("gen:refuse", 0.5f);
    return;
  }
  Notices::Post("Undid: " + undone);
  SoundSource::PlayFlat("gen:undo", 0.6f);
}

std::string BackManager::Undo() {
  // Each record leaves the stack before it is tried, so a stale one is used up and cannot block
  // those below. With a creation of A under a weld whose first object is gone, the first pass
  // drops the weld and the second destroys A and returns its name.
  while (!back_storage.empty()) {
    const BackStorage record = std::move(back_storage.back());
    back_storage.pop_back();
    switch (record.type) {
      case BackStorage::Object_Type::WeldObject:
        if (UndoWeld(record)) return "weld";
        break;
      case BackStorage::Object_Type::DeleteObject:
        if (SceneObject* created = record.obj_1.Get(); Exists(created)) {
          World::Destroy(created);
          return DisplayName(created->name);
        }
        break;
      case BackStorage::Object_Type::TieObject:
        if (Tie* tie = record.tie.Get(); tie && !tie->marked_for_destroy()) {
          tie->Cut();
          return DisplayName(tie->Type().name);
        }
        break;
      case BackStorage::Object_Type::PaintObject:
        if (UndoPaint(record)) return "paint";
        break;
      case BackStorage::Object_Type::ToolsObject:
        return "";
    }
  }
  return "";
}

bool BackManager::UndoWeld(const BackStorage& record) {
  SceneObject* first = record.obj_1.Get();
  SceneObject* second = record.obj_2.Get();
  // Nothing has been changed yet, so a refused weld leaves the surviving object as it was.
  if (!Exists(first) || !Exists(second)) return false;
  const HeldBody held_1 = Hold(*first, record.rig_prop_1.mass);
  const HeldBody held_2 = Hold(*second, record.rig_prop_2.mass);
  // Existing bodies are kinematic by now. Both objects become roots before any child is handed
  // back, so neither still sits inside the other's group.
  first->transform()->SetParent(nullptr, true);
  second->transform()->SetParent(nullptr, true);
  Reattach(*first, record.childrens_1);
  Reattach(*second, record.childrens_2);
  Release(held_1);
  Release(held_2);
  return true;
}

bool BackManager::UndoPaint(const BackStorage& record) {
  bool any = false;
  for (size_t i = 0; i < record.painted.size() && i < record.paint_before.size(); ++i) {
    SceneObject* prop = record.painted[i].Get();
    if (!Exists(prop)) continue;
    // One surviving prop is enough for the step to count. If one of three painted props is gone,
    // the other two are restored and the result is true.
    any = true;
    const glm::vec4 before = record.paint_before[i];
    if (before.a > 0.f)
      Paint::Apply(*prop, before);
    else if (Paint* paint = prop->Get<Paint>())
      paint->Remove();
  }
  return any;
}

}  // namespace game
