/*
 * Delays initialisation reports: ScheduleInit queues them and LateFrame runs the due ones.
 */
#include "engine/services/LocalAdService.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

LocalAdService::LocalAdService(std::string name) : record_(std::move(name)) {}

void LocalAdService::LateFrame() {
  timers_.Tick(Time::frame());
}

void LocalAdService::ScheduleInit(std::function<void(bool success)> report) {
  if (init_outcome == LocalInitOutcome::Never) return;
  // The outcome is fixed here, so changing init_outcome later does not alter a queued report.
  const bool success = init_outcome == LocalInitOutcome::Success;
  timers_.After(init_seconds, [report = std::move(report), success] { report(success); });
}

}  // namespace engine
