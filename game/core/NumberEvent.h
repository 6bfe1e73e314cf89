#pragma once
// An event with one int argument, as the numbered-button hub raises it.
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace game {

/// An ordered list of int handlers, each identified by its subscriber and the operation it names,
/// so removing the same pair takes it out again.
class NumberEvent {
 public:
  template <class T>
  void Add(T* subscriber, void (T::*operation)(int)) {
    handlers_.push_back({subscriber->Id(), KeyOf(operation),
                         [ref = engine::Ref<T>(subscriber), operation](int n) {
                           if (T* s = ref.Get()) (s->*operation)(n);
                         }});
  }
  template <class T>
  void Remove(T* subscriber, void (T::*operation)(int)) {
    // Like a delegate's removal: the last matching subscription goes.
    auto key = KeyOf(operation);
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i].subscriber == subscriber->Id() && handlers_[i].operation == key) {
        handlers_.erase(handlers_.begin() + static_cast<long>(i));
        return;
      }
    }
  }
  /// Calls every handler in subscription order; handlers added or removed meanwhile count from the next call.
  void Invoke(int n) const;
  size_t size() const { return handlers_.size(); }

 private:
  using OperationKey = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class T>
  static OperationKey KeyOf(void (T::*operation)(int)) {
    static_assert(sizeof(operation) <= sizeof(OperationKey));
    OperationKey key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    return key;
  }
  struct Handler {
    engine::ObjectId subscriber;
    OperationKey operation;
    std::function<void(int)> call;
  };
  std::vector<Handler> handlers_;
};

}  // namespace game
