#pragma once
// Routines (timed sequences): a component runs a C++ coroutine that waits in game time or for a frame.
//
//   Routine Fuse() {
//     co_await WaitSeconds(time);
//     Explode();
//   }
//   ... StartRoutine(Fuse());
//
// A sequence stops with its component's object (destroyed or deactivated) and stands still while
// the time scale is 0.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // standard libraries that ship coroutines only as the draft
#endif
#include <exception>
#include <utility>

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class Routine {
 public:
  struct promise_type {
    /// Game time at which to resume; negative: the next frame.
    double resume_at = -1;
    /// The frame of the last wait: a sequence never resumes in the frame it waited in.
    long suspended_frame = 0;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Waits the given seconds of scaled game time.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Identifies one running sequence, for StopRoutine.
struct RoutineId {
  unsigned long value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace engine
