#pragma once
#include <functional>
#include <utility>

namespace engine {

/// The kit's singletons and static fields live for one runtime: each registers how it is
/// cleared, and the runtime clears them all when it is torn down, so every test starts clean.
class StaticState {
public:
  /// Registers `reset`, run at every runtime teardown from now on.
  static void Register(std::function<void()> reset);
  static void ResetAll();
};

/// A static value that returns to `T{}` when the runtime is torn down.
///   static inline engine::RuntimeStatic<bool> _applicationIsQuit;
template <class T>
class RuntimeStatic {
public:
  RuntimeStatic() { StaticState::Register([this] { value = T{}; }); }
  explicit RuntimeStatic(T initial) : value(initial) {
    StaticState::Register([this, initial] { value = initial; });
  }
  RuntimeStatic(const RuntimeStatic&) = delete;
  RuntimeStatic& operator=(const RuntimeStatic&) = delete;

  RuntimeStatic& operator=(T v) {
    value = std::move(v);
    return *this;
  }
  operator T&() { return value; }
  operator const T&() const { return value; }
  T& Get() { return value; }
  const T& Get() const { return value; }
  T* operator->() { return &value; }

  T value{};
};

}  // namespace engine
