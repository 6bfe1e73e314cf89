#pragma once
// A gadget's settings as one table: each row names a setting once, with the member of the
// parameter panel's record that new gadgets take it from, the gadget's own field, and the
// attribute a save file keeps it under. The record's content members, the gadget's reflected
// fields, the tool gun's copy onto a placed gadget, the save writer and the save reader all walk
// the same rows, so adding a setting is one row (and the two members it names).
//
//   static constexpr auto Table() {
//     return std::tuple{Setting{"push_button", &ThrusterSettings::push_button, &Thruster::push_button, "Push_B"},
//                       Saved{"height", &HoverBall::height, "Height"}};
//   }
#include <tuple>

#include "engine/core/Reflection.h"
#include "game/core/RecordTraits.h"

namespace game {

/// A setting the panel holds for new gadgets: `name` in the panel's record, `field` on the gadget
/// (the same name unless given), `attribute` in save files, and the largest magnitude a save may
/// give it before the loader clamps it (0: any; game/core/SaneRange.h).
template <class Record, class Gadget, class V>
struct Setting {
  constexpr Setting(const char* setting_name, V Record::*in_panel, V Gadget::*on_gadget, const char* save_attribute,
                    float sane_limit = 0.f)
      : Setting(setting_name, in_panel, setting_name, on_gadget, save_attribute, sane_limit) {}
  constexpr Setting(const char* setting_name, V Record::*in_panel, const char* gadget_field, V Gadget::*on_gadget,
                    const char* save_attribute, float sane_limit = 0.f)
      : name(setting_name),
        panel(in_panel),
        field(gadget_field),
        gadget(on_gadget),
        attribute(save_attribute),
        limit(sane_limit) {}
  const char* name;
  V Record::*panel;
  const char* field;
  V Gadget::*gadget;
  const char* attribute;
  float limit;
};

/// A setting of the gadget alone that saves keep (the panel has no value for it).
template <class Gadget, class V>
struct Saved {
  constexpr Saved(const char* gadget_field, V Gadget::*on_gadget, const char* save_attribute, float sane_limit = 0.f)
      : field(gadget_field), gadget(on_gadget), attribute(save_attribute), limit(sane_limit) {}
  const char* field;
  V Gadget::*gadget;
  const char* attribute;
  float limit;
};

namespace settings_detail {
template <class R, class G, class V>
constexpr auto MemberOf(const Setting<R, G, V>& row) {
  return std::tuple{RecordMember{row.name, row.panel}};
}
template <class G, class V>
constexpr auto MemberOf(const Saved<G, V>&) {
  return std::tuple{};
}
template <class Record, class Gadget, class R, class G, class V>
void Take(const Setting<R, G, V>& row, const Record& from, Gadget& to) {
  to.*(row.gadget) = from.*(row.panel);
}
template <class Record, class Gadget, class G, class V>
void Take(const Saved<G, V>&, const Record&, Gadget&) {}
}  // namespace settings_detail

/// The panel record's members for content, the dump and copies (RecordTraits): its settings.
template <class Table>
constexpr auto RecordMembersOf(const Table& table) {
  return std::apply([](const auto&... row) { return std::tuple_cat(settings_detail::MemberOf(row)...); }, table);
}

/// Reflects the gadget's fields of `Record`'s table, in table order.
template <class Record, class Gadget>
void ReflectSettings(engine::Reflector<Gadget>& r) {
  std::apply([&](const auto&... row) { (r.Field(row.field, row.gadget), ...); }, Record::Table());
}

/// Gives a gadget the panel's values (what the tool gun does as it places one).
template <class Record, class Gadget>
void TakeSettings(const Record& panel, Gadget& gadget) {
  std::apply([&](const auto&... row) { (settings_detail::Take(row, panel, gadget), ...); }, Record::Table());
}

/// Calls `visit(attribute, value, limit)` for each saved setting of `gadget`, in table order (the
/// order of the attributes in a save file); `value` is the gadget's field, `limit` its sane range.
template <class Record, class Gadget, class Visit>
void ForEachSavedSetting(Gadget& gadget, Visit&& visit) {
  std::apply([&](const auto&... row) { (visit(row.attribute, gadget.*(row.gadget), row.limit), ...); },
             Record::Table());
}

}  // namespace game
