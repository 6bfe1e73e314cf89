#pragma once
// How a local advertising service's initialisation ends, so tests can play an online device, a
// failing SDK and an offline device.
#include "engine/core/FieldTraits.h"

namespace engine {

enum class LocalInitOutcome {
  /// Reports success after the service's delay; ads load from then on.
  Success,
  /// Reports failure after the delay, with an error text.
  Failure,
  /// Never reports (a device that stays offline).
  Never
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LocalInitOutcome, "Success", "Failure", "Never")
