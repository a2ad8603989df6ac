#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32>
class InlineFunction;

/// A move-only callable that keeps callables of up to `Capacity` bytes (a lambda capturing a
/// few pointers, a std::function) inside itself and only larger ones on the heap. Tweens are
/// pooled; their getters, setters and callbacks are these, so making a tween costs no
/// allocation (std::function would allocate for anything beyond two pointers).
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class Fn = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<Fn, InlineFunction> && std::is_invocable_r_v<R, Fn&, Args...>>>
  InlineFunction(F&& f) {
    Emplace<Fn>(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (manage_) manage_(Op::Destroy, storage_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

private:
  enum class Op { MoveTo, Destroy };
  using Invoker = R (*)(void*, Args&&...);
  using Manager = void (*)(Op, void* self, void* destination);

  template <class Fn>
  static constexpr bool kInline = sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<Fn>;

  template <class Fn, class F>
  void Emplace(F&& f) {
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> || std::is_same_v<Fn, std::function<R(Args...)>>) {
      if (!f) return;  // an empty callable makes an empty InlineFunction
    }
    if constexpr (kInline<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
      invoke_ = [](void* s, Args&&... a) -> R { return std::invoke(*static_cast<Fn*>(s), std::forward<Args>(a)...); };
      // Trivially copyable callables (lambdas capturing pointers) move by copying bytes.
      if constexpr (!(std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>)) {
        manage_ = [](Op op, void* self, void* destination) {
          Fn* fn = static_cast<Fn*>(self);
          if (op == Op::MoveTo) ::new (destination) Fn(std::move(*fn));
          fn->~Fn();
        };
      }
    } else {
      Fn* heap = new Fn(std::forward<F>(f));
      std::memcpy(storage_, &heap, sizeof heap);
      invoke_ = [](void* s, Args&&... a) -> R {
        Fn* fn;
        std::memcpy(&fn, s, sizeof fn);
        return std::invoke(*fn, std::forward<Args>(a)...);
      };
      manage_ = [](Op op, void* self, void* destination) {
        if (op == Op::MoveTo) {
          std::memcpy(destination, self, sizeof(Fn*));
          return;
        }
        Fn* fn;
        std::memcpy(&fn, self, sizeof fn);
        delete fn;
      };
    }
  }

  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.invoke_) return;
    if (other.manage_) {
      other.manage_(Op::MoveTo, other.storage_, storage_);
    } else {
      std::memcpy(storage_, other.storage_, Capacity);
    }
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
  Invoker invoke_ = nullptr;
  Manager manage_ = nullptr;
};

}  // namespace engine
