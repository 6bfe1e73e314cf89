// Must not compile: the seats sit below the interface folder; they switch it through its role.
#include "game/ui/GUIManager.h"
