#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A handle to a scene object or component that may be destroyed. It answers null once its
/// target is gone, in every build; keep these, never raw pointers, across frames.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? other.Life() : std::weak_ptr<void>{}) {}

  /// The target, or null when there is none or it was destroyed.
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->LifeToken() : std::weak_ptr<void>{};
  }
  const std::weak_ptr<void>& Life() const { return life_; }

  /// Two handles are equal when they name the same live target (all dead handles are equal).
  template <class U>
  bool operator==(const Ref<U>& other) const { return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get()); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
  T* Checked() const {
    T* p = Get();
    if (!p) {
      // Reaching through a dead or empty handle is a programming error; fail loudly at the spot.
      std::fputs("engine: access through a null Ref\n", stderr);
      std::abort();
    }
    return p;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

/// True when `object` is null or destroyed.
template <class T>
bool IsNull(const Ref<T>& r) { return !r; }

}  // namespace engine
