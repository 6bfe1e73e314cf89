#pragma once
// What the two local advertising SDKs share: how and when their initialisation ends, how long a
// placeholder card stays up, the record of what they were asked, and reports that wait in game
// time, run with the frame. Each lives in the engine context and joins the frame when first used.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/scene/EngineSystem.h"
#include "engine/services/GameTimers.h"
#include "engine/services/ServiceRecord.h"

namespace engine {

/// How a local SDK's initialisation ends, so tests can play an online device, a failing SDK and
/// an offline device.
enum class LocalInitOutcome {
  /// Reports success after the delay; ads load from then on.
  Success,
  /// Reports failure after the delay, with an error text.
  Failure,
  /// Never reports (a device that stays offline).
  Never
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LocalInitOutcome, "Success", "Failure", "Never")

namespace engine {

class LocalAdService : public EngineSystem, public ContextModule {
 public:
  /// Seconds of game time from the start of an initialisation to its report.
  float init_seconds = 0.5f;
  LocalInitOutcome init_outcome = LocalInitOutcome::Success;
  /// Seconds of real time a placeholder full-screen ad stays up unless closed first.
  float card_seconds = 2.5f;

  /// Everything asked and reported, in order, one line each.
  const std::vector<std::string>& records() const { return record_.lines(); }
  /// Adds a line to the record (and the log).
  ServiceRecord& record() { return record_; }

  /// Runs the reports that are due.
  void LateFrame() override;

 protected:
  /// `name` heads the service's log lines.
  explicit LocalAdService(std::string name);
  /// Calls `report` with the outcome once `init_seconds` have passed, unless the outcome is Never.
  void ScheduleInit(std::function<void(bool success)> report);

  ServiceRecord record_;
  GameTimers timers_;
};

}  // namespace engine
