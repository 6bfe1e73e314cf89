#pragma once
// One declaration of a component's fields and bindable operations drives content loading,
// Clone's copy with reference re-pointing, interface bindings, CallByName and the dump.
//
//   static void Reflect(Reflector<Thruster>& r) {
//     r.Field("push_button", &Thruster::push_button)
//      .Field("force", &Thruster::force)
//      .Method("ResetRigdbodyParent", &Thruster::ResetRigdbodyParent);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

class Component;

/// The kinds of argument a bindable operation may take.
enum class ArgKind { None, Int, Float, Bool, String, Enum, Object };

/// An argument travelling through a binding or a script call.
using ArgValue = std::variant<std::monostate, int, float, bool, std::string, SceneObject*>;

/// Converts an argument to the kind an operation wants; false when it cannot.
bool ConvertArg(const ArgValue& in, ArgKind kind, std::span<const char* const> enum_names, ArgValue& out);
/// An argument as JSON (objects as null).
nlohmann::json ArgToJson(const ArgValue& arg);

struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<nlohmann::json(const Component&, const DumpContext&)> to_json;
  /// Sets the field from content; false (with the reason in ctx.error) when the value does not fit.
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> from_json;
  std::function<void(Component& dst, const Component& src, const CopyContext&)> copy;
  /// Re-points the field's references in place as `copy` would (a placed copy's scene links).
  std::function<void(Component&, const CopyContext&)> repoint;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::span<const char* const> enum_names;
  /// Calls the operation; the argument has already been converted to `arg`.
  std::function<void(Component&, const ArgValue&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  /// Which of the per-frame lifecycle steps the class defines (bits the scene layer gives, see
  /// detail::LifecycleHooksOf): the frame phases visit only components whose class has the step.
  uint32_t lifecycle_hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

/// Component types by class name.
class TypeRegistry {
 public:
  static void Add(const TypeInfo* type);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const ArgValue& v) { return std::get<int>(v); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const ArgValue& v) { return std::get<float>(v); }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const ArgValue& v) { return std::get<bool>(v); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& Get(const ArgValue& v) { return std::get<std::string>(v); }
};
template <>
struct ArgTraits<SceneObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static SceneObject* Get(const ArgValue& v) { return std::get<SceneObject*>(v); }
};
template <class T>
struct ArgTraits<Ref<T>> {
  static_assert(std::is_same_v<T, SceneObject>, "object arguments are scene objects");
  static constexpr ArgKind kind = ArgKind::Object;
  static Ref<T> Get(const ArgValue& v) { return Ref<T>(std::get<SceneObject*>(v)); }
};
template <class E>
  requires std::is_enum_v<E>
struct ArgTraits<E> {
  static constexpr ArgKind kind = ArgKind::Enum;
  static E Get(const ArgValue& v) { return static_cast<E>(std::get<int>(v)); }
};
}  // namespace detail

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& type) : type_(type) {}

  /// A field read and written directly (fields of a base class are accepted too).
  template <class V, class C>
  Reflector& Field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the component or a base");
    using Traits = FieldTraits<V>;
    FieldInfo f;
    f.name = name;
    f.kind = Traits::Kind();
    f.to_json = [member](const Component& c, const DumpContext& ctx) {
      return Traits::ToJson(static_cast<const T&>(c).*member, ctx);
    };
    f.from_json = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      return Traits::FromJson(static_cast<T&>(c).*member, j, ctx);
    };
    f.copy = [member](Component& dst, const Component& src, const CopyContext& ctx) {
      Traits::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, ctx);
    };
    f.repoint = [member](Component& c, const CopyContext& ctx) {
      V& value = static_cast<T&>(c).*member;
      const V before = value;
      Traits::Copy(value, before, ctx);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  /// A value read and written through accessors (a body's velocity, a renderer's colour).
  template <class V, class C1, class C2, class S>
  Reflector& Property(const char* name, V (C1::*getter)() const, void (C2::*setter)(S)) {
    using Value = std::remove_cvref_t<V>;
    using Traits = FieldTraits<Value>;
    FieldInfo f;
    f.name = name;
    f.kind = Traits::Kind();
    f.to_json = [getter](const Component& c, const DumpContext& ctx) {
      return Traits::ToJson((static_cast<const T&>(c).*getter)(), ctx);
    };
    f.from_json = [getter, setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      Value v = (static_cast<const T&>(c).*getter)();
      if (!Traits::FromJson(v, j, ctx)) return false;
      (static_cast<T&>(c).*setter)(v);
      return true;
    };
    f.copy = [getter, setter](Component& dst, const Component& src, const CopyContext& ctx) {
      Value v = (static_cast<const T&>(dst).*getter)();
      Traits::Copy(v, (static_cast<const T&>(src).*getter)(), ctx);
      (static_cast<T&>(dst).*setter)(v);
    };
    f.repoint = [copy = f.copy](Component& c, const CopyContext& ctx) { copy(c, c, ctx); };  // the getter gives a value
    type_.fields.push_back(std::move(f));
    return *this;
  }

  /// A value shown in the dump but never loaded or copied.
  template <class V, class C>
  Reflector& ReadOnly(const char* name, V (C::*getter)() const) {
    using Traits = FieldTraits<std::remove_cvref_t<V>>;
    FieldInfo f;
    f.name = name;
    f.kind = Traits::Kind();
    f.to_json = [getter](const Component& c, const DumpContext& ctx) {
      return Traits::ToJson((static_cast<const T&>(c).*getter)(), ctx);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  /// A bindable operation with no argument.
  template <class R, class C>
  Reflector& Method(const char* name, R (C::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.invoke = [fn](Component& c, const ArgValue&) { (static_cast<T&>(c).*fn)(); };
    type_.methods.push_back(std::move(m));
    return *this;
  }

  /// A bindable operation with one int, float, bool, string, enumeration or object argument.
  template <class R, class C, class A>
  Reflector& Method(const char* name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    using Traits = detail::ArgTraits<Arg>;
    MethodInfo m;
    m.name = name;
    m.arg = Traits::kind;
    if constexpr (std::is_enum_v<Arg>) m.enum_names = EnumNames<Arg>::Get();
    m.invoke = [fn](Component& c, const ArgValue& v) { (static_cast<T&>(c).*fn)(Traits::Get(v)); };
    type_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& type_;
};

/// The reflected description of a component class, built once from its Reflect function.
namespace detail {
/// The lifecycle steps class T defines; defined by the scene layer (engine/scene/Component.h).
template <class T>
uint32_t LifecycleHooksOf();
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = T::StaticTypeName();
    t.lifecycle_hooks = detail::LifecycleHooksOf<T>();
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
    Reflector<T> r(t);
    T::Reflect(r);
    return t;
  }();
  return info;
}

template <class T>
bool RegisterType() {
  TypeRegistry::Add(&TypeOf<T>());
  return true;
}

}  // namespace engine

/// Inside a component's class body: its class name and reflected type.
#define ENGINE_COMPONENT(T)                                          \
 public:                                                             \
  static const char* StaticTypeName() { return #T; }                 \
  const ::engine::TypeInfo& Type() const override;                   \
                                                                     \
 private:

/// In the component's .cpp, at namespace scope of the class: registers it by class name.
#define ENGINE_REGISTER_COMPONENT(T)                                            \
  const ::engine::TypeInfo& T::Type() const { return ::engine::TypeOf<T>(); }  \
  [[maybe_unused]] static const bool engine_registered_##T = ::engine::RegisterType<T>();
