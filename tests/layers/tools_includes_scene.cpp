// Must not compile: the hand tools sit below the scene folder; the action panel switches the
// player's view through the game manager's role.
#include "game/scene/GameManager.h"
