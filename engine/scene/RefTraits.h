#pragma once
// Reflected scene references: in content and the dump a reference is the path of an object from
// the root of its scene or template ("Player/Camera"); a component reference names the object
// that carries the component. Clone re-points references into the copied subtree.
#include <type_traits>

#include "engine/core/FieldTraits.h"

namespace engine {

class SceneObject;
class Component;

namespace detail {
/// The first component on the object that `match` accepts, or null.
Component* FindComponentOn(SceneObject* object, bool (*match)(const Component*));
SceneObject* ObjectOf(const Component* component);
/// Reads a path (or null) and resolves it once the whole file is loaded.
bool ReadPath(const nlohmann::json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign);
nlohmann::json PathJson(const SceneObject* object, const DumpContext& ctx);
Object* Remap(const Object* object, const CopyContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<Ref<SceneObject>> {
  static const char* Kind() { return "object"; }
  static nlohmann::json ToJson(const Ref<SceneObject>& v, const DumpContext& ctx);
  static bool FromJson(Ref<SceneObject>& v, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(Ref<SceneObject>& dst, const Ref<SceneObject>& src, const CopyContext& ctx);
};

/// A component type named before it is defined: a registry can hold references to managers whose
/// classes live in higher layers. Declare it (in a header every user of the type includes, the
/// class's own header too) with ENGINE_DECLARE_COMPONENT(ns::Type, "Type").
template <class T>
struct DeclaredComponent : std::false_type {};

namespace detail {
/// The first component on the object whose type is `type_name`, or null.
Component* FindComponentNamed(SceneObject* object, const char* type_name);
Object* AsObject(const Component* component);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<DeclaredComponent<T>::value>> {
  static const char* Kind() { return "component"; }
  static nlohmann::json ToJson(const Ref<T>& v, const DumpContext& ctx) {
    return detail::PathJson(detail::ObjectOf(v.template As<Component>()), ctx);
  }
  static bool FromJson(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    return detail::ReadPath(j, ctx, [&v, &ctx](SceneObject* found) {
      Component* c = detail::FindComponentNamed(found, DeclaredComponent<T>::name);
      if (found && !c)
        ctx.missing.push_back(std::string("a ") + DeclaredComponent<T>::name + " on the referenced object");
      v = Ref<T>::FromId(c ? detail::AsObject(c)->Id() : ObjectId{});
    });
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
    Object* mapped = detail::Remap(Object::Find(src.Id()), ctx);
    dst = Ref<T>::FromId(mapped ? mapped->Id() : src.Id());
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::conjunction_v<std::negation<DeclaredComponent<T>>,
                                                               std::is_base_of<Component, T>>>> {
  static const char* Kind() { return "component"; }
  static nlohmann::json ToJson(const Ref<T>& v, const DumpContext& ctx) {
    return detail::PathJson(v ? detail::ObjectOf(v.Get()) : nullptr, ctx);
  }
  static bool FromJson(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    return detail::ReadPath(j, ctx, [&v, &ctx](SceneObject* found) {
      Component* c = found ? detail::FindComponentOn(found, [](const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
      }) : nullptr;
      if (found && !c)
        ctx.missing.push_back(std::string("a ") + T::StaticTypeName() + " on the referenced object");
      v = static_cast<T*>(c);
    });
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
    Object* mapped = detail::Remap(src.Get(), ctx);
    dst = mapped ? static_cast<T*>(mapped) : src.Get();
  }
};

}  // namespace engine

#define ENGINE_DECLARE_COMPONENT(T, NAME)                 \
  template <>                                             \
  struct engine::DeclaredComponent<T> : std::true_type {  \
    static constexpr const char* name = NAME;             \
  }
