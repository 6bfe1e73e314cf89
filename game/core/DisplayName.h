#pragma once
// A name of the game's own spelling in words, as the player reads it: a template's or an
// enumeration's name split where a lower-case letter meets a capital ("SmallCrate": "Small crate",
// "HoverBall": "Hover ball"). The spawn menu's labels, the tool gun's mode names and the notices
// use it, so they agree.
#include <string>

namespace game {

std::string DisplayName(const std::string& name);

}  // namespace game
