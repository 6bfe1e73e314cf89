/*
 * Makes a camel-case name readable: a capital right after a lower-case letter starts a new
 * lower-cased word, so "MainDoor" becomes "Main door".
 */
#include "game/core/DisplayName.h"

#include <cctype>

namespace game {

std::string DisplayName(const std::string& name) {
  std::string label;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool word_start = i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                            std::islower(static_cast<unsigned char>(name[i - 1]));
    if (word_start) label += ' ';
    label += word_start ? char(std::tolower(static_cast<unsigned char>(c))) : c;
  }
  return label;
}

}  // namespace game
