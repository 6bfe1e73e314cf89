// Must not compile: a feature folder sees only the folders it names; the gadgets do not name the
// hand tools, which place them.
#include "game/tools/ToolGun.h"
