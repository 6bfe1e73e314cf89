/*
 * Holds a scene's objects in one owning list and keeps a second list of plain pointers to the
 * roots, from which path lookups start. Creating an object enters it in the owning list, gives it
 * a Transform and links it under a parent or among the roots. Moving a subtree hands over
 * ownership only, and Compact later drops the objects that are finished with.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

Scene::Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}

Scene::~Scene() {
  // Children before parents is not needed: transforms hold plain pointers only.
  objects_.clear();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<SceneObject>(std::move(name));
  SceneObject* object = owned.get();
  object->scene_ = this;
  object->scene_order_ = World::NextSceneOrder();
  objects_.push_back(std::move(owned));
  // Must be set before the Transform is attached, because Attach wakes only objects that are
  // active in the hierarchy.
  object->active_in_hierarchy_ = parent ? parent->scene_object()->active_in_hierarchy() : true;
  {
    LifecycleBatch batch;  // the object wakes once it is fully placed
    object->Attach(std::make_unique<Transform>());
    ENGINE_ASSERT(!parent || parent->scene_object()->scene() == this,
                  "a parent must be in the scene it creates into");
    if (parent && parent->scene_object()->scene() == this) {
      object->transform_->parent_ = parent;
      parent->children_.push_back(object->transform_);
      object->transform_->MarkChanged();
    } else {
      AddRoot(object);
      if (parent) object->transform_->SetParent(parent, false);
    }
  }
  return object;
}

SceneObject* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  // For "Canvas/Panel" the slash is at 6, so the root name is "Canvas" and "Panel" is left to
  // search below it; without a slash the whole path is the root name.
  std::string_view first = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (root->name != first || root->marked_for_destroy()) continue;
    if (slash == std::string_view::npos) return root;
    // A miss under this root goes on to the next root of the same name.
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->scene_object();
  }
  return nullptr;
}

void Scene::AddRoot(SceneObject* object) {
  roots_.push_back(object);
}

void Scene::RemoveRoot(SceneObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

void Scene::MoveSubtreeTo(SceneObject* root, Scene& target) {
  std::vector<SceneObject*> moving;
  root->transform()->ForEachInSubtree([&](Transform& t) { moving.push_back(t.scene_object()); });
  for (SceneObject* o : moving) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    // Only the owning pointer moves, so plain pointers to the object stay valid. Every object of
    // the subtree must be in this scene's list.
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &target;
    o->scene_order_ = World::NextSceneOrder();
  }
  World::SceneOrderChanged();
}

void Scene::Compact() {
  // A marked object that still has its scene set is kept.
  std::erase_if(objects_,
                [](const std::unique_ptr<SceneObject>& o) { return o->marked_for_destroy() && !o->scene_; });
}

}  // namespace engine
