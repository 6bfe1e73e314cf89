#include "engine/core/EngineContext.h"

#include <atomic>

namespace engine {

EngineContext& EngineContext::Current() {
  static EngineContext context;
  return context;
}

EngineContext::~EngineContext() { Reset(); }

uint32_t EngineContext::NextTypeSlot() {
  static std::atomic<uint32_t> next{0};
  return next++;
}

ContextModule* EngineContext::Create(uint32_t id, std::unique_ptr<ContextModule> module) {
  if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
  ContextModule* raw = module.get();
  slots_[id] = raw;
  order_.push_back(std::move(module));
  return raw;
}

void EngineContext::Reset() {
  if (resetting_) return;
  resetting_ = true;
  // Shutdown newest first; a module made during shutdown is shut down too.
  for (size_t end = order_.size(), begin = 0; begin < end;) {
    for (size_t i = end; i-- > begin;) order_[i]->Shutdown();
    begin = end;
    end = order_.size();
  }
  // Free newest first, so a module outlives those created after it (which may use it).
  while (!order_.empty()) {
    ContextModule* m = order_.back().get();
    for (ContextModule*& slot : slots_)
      if (slot == m) slot = nullptr;
    std::unique_ptr<ContextModule> last = std::move(order_.back());
    order_.pop_back();
    last.reset();
  }
  resetting_ = false;
}

}  // namespace engine
