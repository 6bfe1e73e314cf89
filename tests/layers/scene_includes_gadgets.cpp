// Must not compile: a game folder sees exactly the folders it names, not what those see; the scene
// folder names the hand tools, which name the gadgets.
#include "game/gadgets/Dynamite.h"
