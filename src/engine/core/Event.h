#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Token of a lambda subscription; 0 is none.
struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// A multicast list of listeners called in subscription order. `Raise` walks a snapshot
/// taken when it starts, so a listener may subscribe or unsubscribe anyone, itself included.
/// A listener whose owner is an engine object ends when that object is destroyed.
template <class... Args>
class Event {
public:
  /// Subscribes a member of `owner`; undone by Unsubscribe with the same pair, the way
  /// delegates compare. The same pair subscribed twice is called twice.
  template <class C, class M>
  void Subscribe(C* owner, M method) {
    Listener l;
    l.owner = owner;
    l.key = KeyOf(method);
    if constexpr (std::is_base_of_v<Object, C>) l.life = static_cast<const Object*>(owner)->LifeToken();
    l.watchesLife = std::is_base_of_v<Object, C>;
    l.call = [owner, method](Args... args) { (owner->*method)(args...); };
    l.serial = ++nextSerial_;
    listeners_->push_back(std::move(l));
  }

  /// Removes the last subscription of that owner and member, if any.
  template <class C, class M>
  void Unsubscribe(C* owner, M method) {
    auto key = KeyOf(method);
    auto& list = *listeners_;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i].owner == owner && list[i].key == key) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  EventToken Subscribe(std::function<void(Args...)> fn) {
    Listener l;
    l.token = ++nextToken_;
    l.call = std::move(fn);
    l.serial = ++nextSerial_;
    EventToken token{l.token};
    listeners_->push_back(std::move(l));
    return token;
  }

  void Unsubscribe(EventToken token) {
    auto& list = *listeners_;
    for (size_t i = 0; i < list.size(); ++i) {
      if (token.id != 0 && list[i].token == token.id) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  bool HasListeners() const {
    for (const auto& l : *listeners_)
      if (!l.Dead()) return true;
    return false;
  }
  size_t ListenerCount() const { return listeners_->size(); }
  void Clear() { listeners_->clear(); }

  /// Calls the listeners subscribed when the raise starts, in subscription order, like a
  /// delegate invocation list. **A listener that an earlier one unsubscribes is still called
  /// in this raise; one subscribed during the raise is first called by the next.** A listener
  /// whose owner object has been destroyed (by an earlier listener too) is never called; an
  /// owner that is not an engine object has no such check and must outlive the raise.
  /// The walk touches only its snapshot, so a listener may even destroy the event.
  void Raise(Args... args) {
    Prune();
    const auto snapshot = *listeners_;
    for (const auto& l : snapshot)
      if (!l.Dead()) l.call(args...);
  }

private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Listener {
    const void* owner = nullptr;
    Key key{};
    uint64_t token = 0;
    uint64_t serial = 0;
    bool watchesLife = false;
    std::weak_ptr<void> life;
    std::function<void(Args...)> call;
    bool Dead() const { return watchesLife && life.expired(); }
  };

  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }

  void Prune() {
    auto& list = *listeners_;
    std::erase_if(list, [](const Listener& l) { return l.Dead(); });
  }

  std::shared_ptr<std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
  uint64_t nextToken_ = 0;
  uint64_t nextSerial_ = 0;
};

}  // namespace engine
