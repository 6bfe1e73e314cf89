/*
 * Pressed records a press, Defer queues its early release, and Due, called once per frame, moves
 * that queue on by one stage.
 */
#include "engine/platform/web/ReleaseDelay.h"

#include <algorithm>

namespace engine {

bool ReleaseDelay::Pressed(Release what) {
  const bool pending = std::erase(waiting_, what) + std::erase(due_, what) > 0;
  if (std::find(pressed_.begin(), pressed_.end(), what) == pressed_.end()) pressed_.push_back(what);
  return pending;
}

bool ReleaseDelay::Defer(Release what) {
  if (std::find(pressed_.begin(), pressed_.end(), what) == pressed_.end()) return false;
  if (std::find(waiting_.begin(), waiting_.end(), what) == waiting_.end()) waiting_.push_back(what);
  return true;
}

std::vector<ReleaseDelay::Release> ReleaseDelay::Due() {
  std::vector<Release> now = std::move(due_);
  // A release deferred before this call is returned by the next one, so a whole frame runs with
  // the key held.
  due_ = std::move(waiting_);
  waiting_.clear();
  pressed_.clear();
  return now;
}

std::vector<ReleaseDelay::Release> ReleaseDelay::TakeAll() {
  std::vector<Release> all = std::move(due_);
  // This covers waiting_ too, since Defer queues only what pressed_ holds.
  for (const Release& r : pressed_)
    if (std::find(all.begin(), all.end(), r) == all.end()) all.push_back(r);
  due_.clear();
  waiting_.clear();
  pressed_.clear();
  return all;
}

}  // namespace engine
