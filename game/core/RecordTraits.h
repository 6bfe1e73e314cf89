#pragma once
// Content, dump and copy of plain records held in a component's field (a settings record, a menu
// entry): each member is read, written and copied with its own field traits, so a record may hold
// numbers, texts and scene references alike. In content a record is an object of its members;
// an unknown member name is an error.
//
//   struct DynamiteSettings {
//     int button = 0;
//     engine::Ref<engine::Text> time_text;
//     static constexpr auto Members() {
//       return std::tuple{RecordMember{"button", &DynamiteSettings::button},
//                         RecordMember{"time_text", &DynamiteSettings::time_text}};
//     }
//   };
//   template <> struct engine::FieldTraits<DynamiteSettings> : game::RecordTraits<DynamiteSettings> {};
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/FieldTraits.h"

namespace game {

/// One member of a record: its content name and the member itself.
template <class R, class V>
struct RecordMember {
  constexpr RecordMember(const char* member_name, V R::*pointer) : name(member_name), member(pointer) {}
  const char* name;
  V R::*member;
  using Traits = engine::FieldTraits<V>;
};

/// The field traits of a member descriptor.
template <class M>
using MemberTraits = typename std::remove_cvref_t<M>::Traits;

template <class R>
struct RecordTraits {
  static const char* Kind() { return "record"; }

  static nlohmann::json ToJson(const R& v, const engine::DumpContext& ctx) {
    nlohmann::json j = nlohmann::json::object();
    std::apply([&](const auto&... m) { ((j[m.name] = MemberTraits<decltype(m)>::ToJson(v.*(m.member), ctx)), ...); }, R::Members());
    return j;
  }

  static bool FromJson(R& v, const nlohmann::json& j, engine::LoadContext& ctx) {
    if (!j.is_object()) return engine::detail::Fail(ctx, "expected an object of members");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const nlohmann::json& value = it.value();
      bool known = false, ok = true;
      std::apply(
          [&](const auto&... m) {
            ((key == m.name ? (known = true, ok = MemberTraits<decltype(m)>::FromJson(v.*(m.member), value, ctx)) : false), ...);
          },
          R::Members());
      if (!known) return engine::detail::Fail(ctx, "unknown member \"" + key + "\"");
      if (!ok) return engine::detail::Fail(ctx, key + ": " + ctx.error);
    }
    return true;
  }

  static void Copy(R& dst, const R& src, const engine::CopyContext& ctx) {
    std::apply([&](const auto&... m) { (MemberTraits<decltype(m)>::Copy(dst.*(m.member), src.*(m.member), ctx), ...); }, R::Members());
  }
};

}  // namespace game
