// Must not compile: the game's player folder sits below its interface folder.
#include "game/ui/GUIManager.h"
