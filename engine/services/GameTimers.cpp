/*
 * Keeps callbacks against a clock that advances only in Tick; negative times count as zero.
 */
#include "engine/services/GameTimers.h"

#include <algorithm>

namespace engine {

void GameTimers::After(float seconds, std::function<void()> fire) {
  timers_.push_back({clock_ + std::max(seconds, 0.f), next_order_++, std::move(fire)});
}

void GameTimers::Tick(float seconds) {
  clock_ += std::max(seconds, 0.f);
  auto waiting_end = std::stable_partition(timers_.begin(), timers_.end(),
                                           [this](const Timer& t) { return t.at > clock_; });
  // Due timers leave the list before they run, so a callback may call After without disturbing
  // this loop; what it adds waits, even with a zero delay.
  std::vector<Timer> due(std::make_move_iterator(waiting_end), std::make_move_iterator(timers_.end()));
  timers_.erase(waiting_end, timers_.end());
  std::sort(due.begin(), due.end(),
            [](const Timer& a, const Timer& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  for (Timer& t : due) t.fire();
}

}  // namespace engine
