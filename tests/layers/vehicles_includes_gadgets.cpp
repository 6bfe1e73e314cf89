// Must not compile: the seats and the gadgets are sibling folders on the player folder.
#include "game/gadgets/Thruster.h"
