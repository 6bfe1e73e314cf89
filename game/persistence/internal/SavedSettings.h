#pragma once
// The one writer and the one reader of the gadgets' settings in save files: each walks the
// gadget's settings table (game/core/SettingsTable.h) and writes or reads every saved setting
// under its attribute, in table order.
#include <pugixml.hpp>

#include "game/core/SettingsTable.h"
#include "game/persistence/SaveAndLoad.h"

namespace game::internal {

/// Appends the save attributes of `gadget`'s settings to `element`.
template <class Record, class Gadget>
void WriteSettings(pugi::xml_node element, const Gadget& gadget) {
  ForEachSavedSetting<Record>(gadget, [&](const char* attribute, const auto& value) {
    SaveAndLoad::attribute(attribute, element, value);
  });
}

inline void ReadSetting(const pugi::xml_node& node, const char* attribute, int& value) {
  value = SaveAndLoad::GetInt(node, attribute);
}
inline void ReadSetting(const pugi::xml_node& node, const char* attribute, float& value) {
  value = SaveAndLoad::GetFloat(node, attribute);
}

/// Sets `gadget`'s settings from the save attributes of `node` (0 for a missing or unreadable one).
template <class Record, class Gadget>
void ReadSettings(const pugi::xml_node& node, Gadget& gadget) {
  ForEachSavedSetting<Record>(gadget, [&](const char* attribute, auto& value) { ReadSetting(node, attribute, value); });
}

}  // namespace game::internal
