#pragma once
// Bounds live in engine/core so physics and rendering share one type.
#include "engine/core/Bounds.h"
