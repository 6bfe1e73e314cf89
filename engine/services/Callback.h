#pragma once
// A parameterless callback with an identity: copies of one callback are the same handler, so the
// handler subscribed somewhere can be taken out again (as the rewarded-ad completion is).
#include <functional>
#include <memory>

namespace engine {

class Callback {
 public:
  /// An empty callback: calling it does nothing, subscribing it subscribes nothing.
  Callback() = default;
  /// A new handler running `fn`.
  explicit Callback(std::function<void()> fn)
      : fn_(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr) {}

  void operator()() const {
    if (fn_) (*fn_)();
  }
  explicit operator bool() const { return fn_ != nullptr; }
  /// The same handler (a copy of one callback), not merely the same code.
  bool operator==(const Callback& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const std::function<void()>> fn_;
};

}  // namespace engine
