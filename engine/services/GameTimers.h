#pragma once
// Callbacks due after some seconds of game time, for services that report later (an SDK's
// initialisation). Nothing runs while the time scale is 0.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class GameTimers {
 public:
  /// Runs `fire` once `seconds` of game time have passed (at the next Tick for 0 or less).
  void After(float seconds, std::function<void()> fire);
  /// Advances the clock by `seconds` and runs what is due, earliest first (ties in the order
  /// added); callbacks added while it runs wait for the next Tick.
  void Tick(float seconds);
  /// Callbacks still waiting.
  size_t pending() const { return timers_.size(); }

 private:
  struct Timer {
    double at = 0;
    uint64_t order = 0;
    std::function<void()> fire;
  };
  std::vector<Timer> timers_;
  double clock_ = 0;
  uint64_t next_order_ = 0;
};

}  // namespace engine
