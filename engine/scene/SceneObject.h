#pragma once
// A scene object: a name, tag, layer, active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "SceneObject");
  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// One of 32 layers (names in content/build.json).
  int layer = 0;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool HasTag(std::string_view t) const { return tag == t; }

  /// The object's own active flag, and whether it and all its ancestors are active.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  /// True between Destroy and the end of the frame.
  bool marked_for_destroy() const { return marked_for_destroy_; }
  /// Its place in its scene's order, which the frame phases follow (rises with each object taken in).
  uint64_t scene_order() const { return scene_order_; }

  template <class T>
  T* Add() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  Component* Add(const TypeInfo& type);

  /// The first component that is a T (its class, a base class or an interface it implements) and
  /// is not marked for destruction, or null.
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (T* t = c->As<T>(); t && !c->marked_for_destroy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T& t) { out.push_back(&t); });
    return out;
  }
  /// Calls fn(T&) for each component GetAll<T> would list, in order, without a list.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (T* t = c->As<T>(); t && !c->marked_for_destroy()) fn(*t);
    }
  }
  /// Depth first from this object; inactive objects count only when asked.
  template <class T>
  T* GetInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->scene_object()->GetInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, include_inactive);
    return out;
  }
  /// This object first, then its ancestors upwards.
  template <class T>
  T* GetInParents() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->scene_object()->Get<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Runs the reflected operation called `method` (with no argument) on every component that has it.
  /// Returns how many ran.
  int CallByName(std::string_view method);

  /// The path of names from the scene root ("Canvas/Panel/Button").
  std::string Path() const;

  /// The first active object with this name in the loaded scenes, or null.
  static SceneObject* Find(std::string_view name);
  /// The first / every active object with this tag in the loaded scenes.
  static SceneObject* FindTagged(std::string_view tag);
  static std::vector<SceneObject*> FindAllTagged(std::string_view tag);

 private:
  friend class Scene;
  friend class World;
  friend class Transform;
  friend class Component;
  Component* Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parent_active);
  /// Sets active_in_hierarchy over the subtree, collecting the objects whose state changed.
  void SetActiveInHierarchy(bool parent_active, std::vector<SceneObject*>& changed);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    ForEachComponent<T>([&](T& t) { out.push_back(&t); });
    for (Transform* child : transform_->children())
      child->scene_object()->CollectInChildren(out, include_inactive);
  }

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t scene_order_ = 0;
  bool wake_pending_ = false;  // waiting for a LifecycleBatch to end
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool marked_for_destroy_ = false;
};

}  // namespace engine
