// Must not compile: a layer's internal/ folder is private to it, even from the top of the engine.
#include "engine/physics/internal/PhysicsWorld.h"
