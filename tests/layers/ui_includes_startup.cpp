// Must not compile: the interface folder sits below the start-up folder; it reaches the
// advertising hook through game/scene/AdvertisingHook.h.
#include "game/startup/Relakma.h"
