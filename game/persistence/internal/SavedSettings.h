#pragma once
// The one writer and the one reader of the gadgets' settings in save files: each walks the
// gadget's settings table (game/core/SettingsTable.h) and writes or reads every saved setting
// under its attribute, in table order.
#include <algorithm>
#include <pugixml.hpp>

#include "game/core/SettingsTable.h"
#include "game/persistence/SaveAndLoad.h"

namespace game::internal {

/// Appends the save attributes of `gadget`'s settings to `element`.
template <class Record, class Gadget>
void WriteSettings(pugi::xml_node element, const Gadget& gadget) {
  ForEachSavedSetting<Record>(gadget, [&](const char* attribute, const auto& value, float) {
    SaveAndLoad::attribute(attribute, element, value);
  });
}

inline void ReadSetting(const pugi::xml_node& node, const char* attribute, int& value, float) {
  value = SaveAndLoad::GetInt(node, attribute);
}
inline void ReadSetting(const pugi::xml_node& node, const char* attribute, float& value, float limit) {
  value = SaveAndLoad::GetFloat(node, attribute);
  if (limit > 0) value = std::clamp(value, -limit, limit);
}

/// Sets `gadget`'s settings from the save attributes of `node` (0 for a missing or unreadable one,
/// a value beyond its sane range clamped to it).
template <class Record, class Gadget>
void ReadSettings(const pugi::xml_node& node, Gadget& gadget) {
  ForEachSavedSetting<Record>(gadget, [&](const char* attribute, auto& value, float limit) {
    ReadSetting(node, attribute, value, limit);
  });
}

}  // namespace game::internal
