#pragma once
/// Stepped routines: C++20 coroutines driven by the runtime's frame loop.
///
///   engine::Routine Blink() { co_await engine::WaitSeconds(1); ...; co_await engine::NextFrame(); }
///   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds } kind = Kind::None;
  double until = 0.0;  // scaled or real time at which it wakes
};

/// Shared by a routine and the routines it awaits: which frame to resume and when.
struct RoutineState {
  std::coroutine_handle<> current;
  RoutineWait wait;
};

class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        if (next) {
          h.promise().state->current = next;
          return next;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  /// Awaiting another routine runs it to its end inside this one.
  bool await_ready() const noexcept { return Done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    handle_.promise().state->current = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  /// Starts the top-level routine with its state; used by the runtime.
  void Bind(RoutineState* state) {
    handle_.promise().state = state;
    state->current = handle_;
  }

private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

/// Waits until the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().state->current = h;
    h.promise().state->wait = {RoutineWait::Kind::NextFrame, 0.0};
  }
  void await_resume() const noexcept {}
};

/// Waits for `seconds` of scaled time (time scale 0 holds it).
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits for `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

/// Names one running routine so it can be stopped; 0 is no routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
