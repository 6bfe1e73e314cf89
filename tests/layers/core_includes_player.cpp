// Must not compile: the game's core sits under every feature folder and sees none of them.
#include "game/player/PlatformManager.h"
