#pragma once
// How each kind of reflected field is written to JSON, read from content and copied by
// Clone. Scene references (Ref<SceneObject>, Ref<SomeComponent>) add their traits in
// engine/scene/RefTraits.h; other subsystems may add traits for their own value types.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/JsonRead.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

/// Content loading: scene references are resolved by path after every object exists.
struct LoadContext {
  /// The file being read, for messages.
  std::string file;
  /// Why the last value did not fit its field.
  std::string error;
  /// Finds an object by path from the root of what is being loaded; set by the loader.
  std::function<SceneObject*(std::string_view path)> find;
  /// Work to do once every object of the file exists (resolving references).
  std::vector<std::function<void()>> deferred;
  /// Reference paths that named nothing.
  std::vector<std::string> missing;
};

/// The state dump: references are written as object paths.
struct DumpContext {
  std::function<std::string(const SceneObject*)> path_of;
};

/// Clone: what a reference of the original points at in the copy (an object inside the copied
/// subtree maps to its copy, one outside to itself, a scene link to what it names; null is nothing).
struct CopyContext {
  std::function<Object*(const Object*)> remap;
};

/// Names of an enumeration's values in declaration order, for content and the dump.
template <class E>
struct EnumNames {
  static std::span<const char* const> Get() { return {}; }
};

/// The declared name of an enumeration value (log lines), or its number when it has none.
template <class E>
std::string EnumName(E value) {
  auto names = EnumNames<E>::Get();
  auto i = static_cast<size_t>(value);
  return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(value));
}

template <class V, class Enable = void>
struct FieldTraits;

namespace detail {
inline bool Fail(LoadContext& ctx, std::string why) {
  ctx.error = std::move(why);
  return false;
}
template <int N>
nlohmann::json VecToJson(const glm::vec<N, float>& v) {
  nlohmann::json j = nlohmann::json::array();
  for (int i = 0; i < N; ++i) j.push_back(v[i]);
  return j;
}
template <int N>
bool VecFromJson(glm::vec<N, float>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array() || j.size() != N) return Fail(ctx, "expected an array of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    if (!JsonToFloat(j[i], v[i])) return Fail(ctx, "expected numbers within float range in the array");
  }
  return true;
}
}  // namespace detail

/// Plain values copy as they are.
template <class V>
struct PlainCopy {
  static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static const char* Kind() { return "bool"; }
  static nlohmann::json ToJson(bool v, const DumpContext&) { return v; }
  static bool FromJson(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) return detail::Fail(ctx, "expected true or false");
    v = j.get<bool>();
    return true;
  }
};

template <>
struct FieldTraits<int> : PlainCopy<int> {
  static const char* Kind() { return "int"; }
  static nlohmann::json ToJson(int v, const DumpContext&) { return v; }
  static bool FromJson(int& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!JsonToInt(j, v)) return detail::Fail(ctx, "expected a whole number within int range");
    return true;
  }
};

template <>
struct FieldTraits<float> : PlainCopy<float> {
  static const char* Kind() { return "float"; }
  static nlohmann::json ToJson(float v, const DumpContext&) { return v; }
  static bool FromJson(float& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!JsonToFloat(j, v)) return detail::Fail(ctx, "expected a number within float range");
    return true;
  }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static const char* Kind() { return "string"; }
  static nlohmann::json ToJson(const std::string& v, const DumpContext&) { return v; }
  static bool FromJson(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) return detail::Fail(ctx, "expected a string");
    v = j.get<std::string>();
    return true;
  }
};

template <int N>
struct FieldTraits<glm::vec<N, float>> : PlainCopy<glm::vec<N, float>> {
  static const char* Kind() { return "vector"; }
  static nlohmann::json ToJson(const glm::vec<N, float>& v, const DumpContext&) { return detail::VecToJson(v); }
  static bool FromJson(glm::vec<N, float>& v, const nlohmann::json& j, LoadContext& ctx) {
    return detail::VecFromJson(v, j, ctx);
  }
};

/// Rotations are written as Euler angles in degrees; content may give [x, y, z] degrees.
template <>
struct FieldTraits<glm::quat> : PlainCopy<glm::quat> {
  static const char* Kind() { return "rotation"; }
  static nlohmann::json ToJson(const glm::quat& v, const DumpContext&);
  static bool FromJson(glm::quat& v, const nlohmann::json& j, LoadContext& ctx);
};

/// Enumerations: by name where names are declared, else by number.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static const char* Kind() { return "enum"; }
  static nlohmann::json ToJson(E v, const DumpContext&) {
    auto names = EnumNames<E>::Get();
    auto i = static_cast<size_t>(v);
    if (i < names.size()) return names[i];
    return static_cast<int>(v);
  }
  static bool FromJson(E& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      int n = 0;
      const size_t named = EnumNames<E>::Get().size();
      if (!JsonToInt(j, n) || (named > 0 && (n < 0 || static_cast<size_t>(n) >= named)))
        return detail::Fail(ctx, "enumeration number " + j.dump() + " names no value");
      v = static_cast<E>(n);
      return true;
    }
    if (j.is_string()) {
      auto names = EnumNames<E>::Get();
      for (size_t i = 0; i < names.size(); ++i) {
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return true;
        }
      }
      return detail::Fail(ctx, "unknown enumeration value \"" + j.get<std::string>() + "\"");
    }
    return detail::Fail(ctx, "expected an enumeration name or number");
  }
};

/// A field holding free-form JSON (structured component data such as an animator controller).
template <>
struct FieldTraits<nlohmann::json> : PlainCopy<nlohmann::json> {
  static const char* Kind() { return "json"; }
  static nlohmann::json ToJson(const nlohmann::json& v, const DumpContext&) { return v; }
  static bool FromJson(nlohmann::json& v, const nlohmann::json& j, LoadContext&) {
    v = j;
    return true;
  }
};

/// Lists of any reflectable value.
template <class V>
struct FieldTraits<std::vector<V>> {
  static std::string KindName() { return std::string("list of ") + FieldTraits<V>::Kind(); }
  static const char* Kind() {
    static const std::string kind = KindName();
    return kind.c_str();
  }
  static nlohmann::json ToJson(const std::vector<V>& v, const DumpContext& ctx) {
    nlohmann::json j = nlohmann::json::array();
    for (const V& e : v) j.push_back(FieldTraits<V>::ToJson(e, ctx));
    return j;
  }
  static bool FromJson(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return detail::Fail(ctx, "expected an array");
    v.clear();
    v.resize(j.size());  // sized first: reference elements resolve into these slots later
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldTraits<V>::FromJson(v[i], j[i], ctx)) return false;
    }
    return true;
  }
  static void Copy(std::vector<V>& dst, const std::vector<V>& src, const CopyContext& ctx) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(dst[i], src[i], ctx);
  }
};

}  // namespace engine

/// Declares the names of an enumeration's values, in order: ENGINE_ENUM_NAMES(Mode, "Weld", "Delete")
#define ENGINE_ENUM_NAMES(E, ...)                               \
  template <>                                                   \
  struct engine::EnumNames<E> {                                 \
    static std::span<const char* const> Get() {                 \
      static const char* const names[] = {__VA_ARGS__};         \
      return names;                                             \
    }                                                           \
  };
