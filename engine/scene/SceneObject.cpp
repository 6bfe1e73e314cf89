/*
 * Manages an object's components, its active state and the lookups by name, path or tag. An object
 * is active in the hierarchy when its own flag and those of its ancestors are all set; a change of
 * the flag is first spread down the subtree, and then components are woken or deactivated. The
 * lookups walk the live objects and skip inactive ones and those marked for destruction.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(std::string object_name) : name(std::move(object_name)) {}

SceneObject::~SceneObject() {
  // Components go first (newest first), the Transform last, so a component's destructor may
  // still read its object's transform.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->scene_object_ = this;
  // typeid of the dereferenced component gives its concrete class, so each class gets its own row
  // although the pointer is a Component.
  c->cast_row_ = detail::CastRowOf(typeid(*c));
  components_.push_back(std::move(component));
  if (!transform_) transform_ = c->As<Transform>();
  // Waking comes last, when the component already has its owner, cast row and place in the list.
  if (scene_ && scene_->live() && active_in_hierarchy_) World::Wake(*this);
  return c;
}

Component* SceneObject::Add(const TypeInfo& type) {
  if (!type.create) {
    Log::Error(Str("cannot add a component of the abstract type ", type.name));
    return nullptr;
  }
  // An object keeps a single Transform, so asking for another returns the one it has.
  if (type.name == "Transform") return transform_;
  return Attach(type.create());
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Transform* parent = transform_->parent();
  // Under an inactive parent, SetActive(true) changes only the object's own flag: the state in the
  // hierarchy stays false and nothing wakes until the parent becomes active.
  UpdateActiveInHierarchy(parent ? parent->scene_object()->active_in_hierarchy() : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parent_active) {
  // The whole subtree takes its new state first, so a component woken here already sees its
  // descendants as active (or inactive); then each changed object is woken or disabled, parents
  // before children.
  std::vector<SceneObject*> changed;
  SetActiveInHierarchy(parent_active, changed);
  // Outside a live scene the flags still change, but no component is woken or deactivated.
  if (!scene_ || !scene_->live()) return;
  for (SceneObject* o : changed) {
    if (o->active_in_hierarchy_) {
      World::Wake(*o);
      continue;
    }
    // The index loop rereads the size each time, so a hook that adds a component cannot leave a
    // stale iterator.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      World::StopRoutinesOf(*c);
      if (c->activate_called_) {
        // Cleared before the hook runs, so a nested deactivation from inside OnDeactivate does not
        // call it again.
        c->activate_called_ = false;
        c->OnDeactivate();
      }
    }
  }
}

void SceneObject::SetActiveInHierarchy(bool parent_active, std::vector<SceneObject*>& changed) {
  bool now = parent_active && active_self_;
  if (now != active_in_hierarchy_) {
    active_in_hierarchy_ = now;
    changed.push_back(this);
  }
  // Children are visited even when this object's state did not change, and each adds itself after
  // its parent, which gives the parents-first order.
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->scene_object()->SetActiveInHierarchy(active_in_hierarchy_, changed);
}

int SceneObject::CallByName(std::string_view method) {
  if (!active_in_hierarchy_) return 0;
  int ran = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->marked_for_destroy()) continue;
    const MethodInfo* m = c->Type().FindMethod(method);
    // Methods that take an argument are skipped and not counted in the result.
    if (m && m->arg == ArgKind::None) {
      m->invoke(*c, std::monostate{});
      ++ran;
    }
  }
  return ran;
}

std::string SceneObject::Path() const {
  std::string path = name;
  // Names are put in front while climbing: "ToolGun", then "Camera/ToolGun", then
  // "Player/Camera/ToolGun".
  for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->scene_object()->name + "/" + path;
  return path;
}

SceneObject* SceneObject::Find(std::string_view wanted) {
  SceneObject* found = nullptr;
  bool by_path = wanted.find('/') != std::string_view::npos;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (found || !o.active_in_hierarchy() || o.marked_for_destroy()) return;
    // A name with a slash must equal the full path from the root, so "Camera/ToolGun" does not
    // find "Player/Camera/ToolGun".
    if (by_path ? o.Path() == wanted : o.name == wanted) found = &o;
  });
  return found;
}

SceneObject* SceneObject::FindTagged(std::string_view wanted) {
  SceneObject* found = nullptr;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (!found && o.active_in_hierarchy() && !o.marked_for_destroy() && o.tag == wanted) found = &o;
  });
  return found;
}

std::vector<SceneObject*> SceneObject::FindAllTagged(std::string_view wanted) {
  std::vector<SceneObject*> out;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (o.active_in_hierarchy() && !o.marked_for_destroy() && o.tag == wanted) out.push_back(&o);
  });
  return out;
}

}  // namespace engine
