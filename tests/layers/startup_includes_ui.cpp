// Must not compile: the start-up folder sits below the interface folder, which asks its
// advertising hook for interstitials.
#include "game/ui/GUIManager.h"
