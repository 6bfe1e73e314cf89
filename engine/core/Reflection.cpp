/*
 * Keeps the name-to-type map that ENGINE_REGISTER_COMPONENT fills at static initialisation, and
 * finds a type's fields and methods by name. A bound call looks up its method, then needs its
 * argument put through ConvertArg before invoke, because ArgTraits reads the variant with
 * std::get, which throws on the wrong alternative. Rotations are written to JSON as Euler angles
 * and read back from angles or a quaternion.
 */
#include "engine/core/Reflection.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// A function-local static, built on first use: registrations run from static initialisers in
// several .cpp files, whose relative order is unspecified. std::less<> lets Find search by
// string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}

}  // namespace

// Keeps the pointer, so the TypeInfo must outlive the map; a second type with the same name
// replaces the first.
void TypeRegistry::Add(const TypeInfo* type) { Types()[type->name] = type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (auto& [name, type] : Types()) all.push_back(type);
  return all;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const MethodInfo& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

bool ConvertArg(const ArgValue& in, ArgKind kind, std::span<const char* const> enum_names, ArgValue& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) return out = *i, true;
      // A float passes only when whole and in int range: 3.0 gives 3, 2.5 is refused.
      if (auto* f = std::get_if<float>(&in)) {
        int whole = 0;
        if (!TryIntFromDouble(*f, whole)) return false;
        return out = whole, true;
      }
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) return out = *f, true;
      if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
      return false;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
      return false;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
      return false;
    case ArgKind::Enum:
      if (auto* i = std::get_if<int>(&in)) {
        // With three names 0 to 2 pass and 3 is refused; with no names any int passes.
        if (!enum_names.empty() && (*i < 0 || static_cast<size_t>(*i) >= enum_names.size())) return false;
        return out = *i, true;
      }
      // The match is case-sensitive and yields the name's index, so names must be listed in value
      // order from 0.
      if (auto* s = std::get_if<std::string>(&in)) {
        for (size_t n = 0; n < enum_names.size(); ++n)
          if (*s == enum_names[n]) return out = static_cast<int>(n), true;
      }
      return false;
    case ArgKind::Object:
      if (auto* o = std::get_if<SceneObject*>(&in)) return out = *o, true;
      // An empty argument becomes a typed null, which std::get<SceneObject*> can read.
      if (std::holds_alternative<std::monostate>(in)) return out = static_cast<SceneObject*>(nullptr), true;
      return false;
  }
  return false;
}

nlohmann::json ArgToJson(const ArgValue& arg) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, SceneObject*>)
          return nullptr;
        else
          return v;
      },
      arg);
}

nlohmann::json FieldTraits<glm::quat>::ToJson(const glm::quat& v, const DumpContext&) {
  glm::vec3 e = EulerAngles(v);
  return {e.x, e.y, e.z};
}

bool FieldTraits<glm::quat>::FromJson(glm::quat& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_array() && j.size() == 3) {
    glm::vec3 e;
    if (!detail::VecFromJson(e, j, ctx)) return false;
    v = Euler(e);
    return true;
  }
  if (j.is_array() && j.size() == 4) {
    glm::vec4 q;
    if (!detail::VecFromJson(q, j, ctx)) return false;
    // JSON puts w last but the glm constructor takes it first. Normalizing makes [0, 0, 0, 2] the
    // unit rotation [0, 0, 0, 1].
    v = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    return true;
  }
  return detail::Fail(ctx, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
}

}  // namespace engine
