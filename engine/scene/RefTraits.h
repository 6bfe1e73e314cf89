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
/// Which components a component reference accepts: those `accepts` says yes to, or, without it,
/// those of the class named `type_name` (a class known here by its declaration only).
struct ComponentMatch {
  const char* type_name = "";
  bool (*accepts)(const Component*) = nullptr;
  /// The first such component on the object (not one marked for destruction), or null.
  Component* FindOn(SceneObject* object) const;
};
/// The first component on the object whose type is `type_name`, or null.
Component* FindComponentNamed(SceneObject* object, const char* type_name);
/// What a component reference to `found` holds: the first component the match accepts (on a
/// scene link's stand-in, the stand-in for it); null, noted in ctx.missing, when there is none.
ObjectId ReferencedComponent(SceneObject* found, const ComponentMatch& match, LoadContext& ctx);
/// Reads a path (or null) and resolves it once the whole file is loaded.
bool ReadPath(const nlohmann::json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign);
nlohmann::json PathJson(const SceneObject* object, const DumpContext& ctx);
/// A component reference as the path of the object carrying the component.
nlohmann::json ComponentPathJson(ObjectId component, const DumpContext& ctx);
/// What a reference to `object` points at in a copy (see CopyContext).
Object* Remap(const Object* object, const CopyContext& ctx);
ObjectId RemapId(ObjectId id, const CopyContext& ctx);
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

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<DeclaredComponent<T>::value>> {
  static const char* Kind() { return "component"; }
  static nlohmann::json ToJson(const Ref<T>& v, const DumpContext& ctx) { return detail::ComponentPathJson(v.Id(), ctx); }
  static bool FromJson(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    return detail::ReadPath(j, ctx, [&v, &ctx](SceneObject* found) {
      v = Ref<T>::FromId(detail::ReferencedComponent(found, {DeclaredComponent<T>::name}, ctx));
    });
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
    dst = Ref<T>::FromId(detail::RemapId(src.Id(), ctx));
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::conjunction_v<std::negation<DeclaredComponent<T>>,
                                                               std::is_base_of<Component, T>>>> {
  static const char* Kind() { return "component"; }
  static nlohmann::json ToJson(const Ref<T>& v, const DumpContext& ctx) { return detail::ComponentPathJson(v.Id(), ctx); }
  static bool FromJson(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    return detail::ReadPath(j, ctx, [&v, &ctx](SceneObject* found) {
      const detail::ComponentMatch match{T::StaticTypeName(),
                                         [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }};
      v = Ref<T>::FromId(detail::ReferencedComponent(found, match, ctx));
    });
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
    dst = Ref<T>::FromId(detail::RemapId(src.Id(), ctx));
  }
};

}  // namespace engine

#define ENGINE_DECLARE_COMPONENT(T, NAME)                 \
  template <>                                             \
  struct engine::DeclaredComponent<T> : std::true_type {  \
    static constexpr const char* name = NAME;             \
  }
