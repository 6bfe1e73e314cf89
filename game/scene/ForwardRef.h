#pragma once
// A reference to a component of a subsystem above the one that holds it, named by the component's
// class: the registry keeps managers of higher subsystems (the parameter panel) without including
// their headers. In content and the dump it is a path like any component reference; readers that
// include the component's header get it back with Get().
//
//   class Parameter;
//   ForwardRef<Parameter, "Parameter"> parameter;   // in the holder's header
//   registry->parameter.Get()->thrusterSettings      // where Parameter.h is included
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/RefTraits.h"

namespace game {

/// A component class name as a template argument.
template <size_t N>
struct ClassName {
  constexpr ClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
  char text[N];
};

template <class T, ClassName Name>
class ForwardRef {
 public:
  /// The registered class name of T.
  static constexpr std::string_view kTypeName = Name.view();

  /// The component, or null once it is gone (usable where T is a complete type).
  T* Get() const { return static_cast<T*>(ref.Get()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return ref.Get() != nullptr; }
  ForwardRef& operator=(T* component) {
    ref = component;
    return *this;
  }

  /// The referenced component, kept as its base.
  engine::Ref<engine::Component> ref;
};

}  // namespace game

template <class T, game::ClassName Name>
struct engine::FieldTraits<game::ForwardRef<T, Name>, void> {
  using Value = game::ForwardRef<T, Name>;
  static const char* Kind() { return "component"; }
  static nlohmann::json ToJson(const Value& v, const DumpContext& ctx) {
    return detail::PathJson(detail::ObjectOf(v.ref.Get()), ctx);
  }
  static bool FromJson(Value& v, const nlohmann::json& j, LoadContext& ctx) {
    v.ref = nullptr;
    return detail::ReadPath(j, ctx, [&v, &ctx](GameObject* found) {
      Component* c = detail::FindComponentOn(found, [](const Component* c) { return c->Type().name == Value::kTypeName; });
      if (found && !c) ctx.missing.push_back("a " + std::string(Value::kTypeName) + " on the referenced object");
      v.ref = c;
    });
  }
  static void Copy(Value& dst, const Value& src, const CopyContext& ctx) {
    Object* mapped = detail::Remap(src.ref.Get(), ctx);
    dst.ref = mapped ? static_cast<Component*>(mapped) : src.ref.Get();
  }
};
