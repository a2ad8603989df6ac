#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

namespace engine {

/// An event that content wires to operations by name, in the form of a button's `onClick`
/// ({ "ref", "component", "call", "arg" }), and that code may add listeners to. Content
/// writes it as the list of bindings. Firing calls the bindings in order, then the code
/// listeners in subscription order. A copy made by instantiate keeps the bindings (remapped
/// into the copy) but no code listeners: those belong to the object that subscribed.
class WiredEvent {
public:
  std::vector<ButtonBinding>& Calls() { return calls_; }
  const std::vector<ButtonBinding>& Calls() const { return calls_; }

  template <class C, class M>
  void AddListener(C* owner, M method) { listeners_.Subscribe(owner, method); }
  template <class C, class M>
  void RemoveListener(C* owner, M method) { listeners_.Unsubscribe(owner, method); }
  EventToken AddListener(std::function<void()> fn) { return listeners_.Subscribe(std::move(fn)); }
  void RemoveListener(EventToken token) { listeners_.Unsubscribe(token); }
  size_t ListenerCount() const { return listeners_.ListenerCount(); }

  /// Calls every binding, then every code listener. A binding whose object or operation is
  /// gone is reported on the engine log as coming from `where` and skipped; the others still run.
  void Invoke(std::string_view where);

private:
  friend struct FieldTraits<WiredEvent>;
  std::vector<ButtonBinding> calls_;
  Event<> listeners_;
};

template <>
struct FieldTraits<WiredEvent> {
  static void FromJson(WiredEvent& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const WiredEvent& field);
  static void Copy(const WiredEvent& src, WiredEvent& dst, const CopyContext& ctx);
};

}  // namespace engine
