/*
 * Iterates over a copy, so handlers may change the subscriptions mid-call.
 */
#include "game/core/NumberEvent.h"

namespace game {

void NumberEvent::Invoke(int n) const {
  std::vector<Handler> handlers = handlers_;
  for (const Handler& h : handlers) h.call(n);
}

}  // namespace game
