// Must not compile: the scene layer sits below physics and cannot see its headers.
#include "engine/physics/Rigidbody.h"
