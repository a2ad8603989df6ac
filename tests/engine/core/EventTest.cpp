#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

using engine::Event;

namespace {

struct Listener {
  Event<int>* event = nullptr;
  std::vector<int>* calls = nullptr;
  int id = 0;
  bool leaveOnCall = false;
  void OnRaise(int v) {
    calls->push_back(id * 100 + v);
    if (leaveOnCall) event->Unsubscribe(this, &Listener::OnRaise);
  }
};

class OwnerBehaviour final : public engine::Behaviour {
  ENGINE_COMPONENT(OwnerBehaviour)

public:
  int calls = 0;
  void OnRaise(int) { ++calls; }
};

}  // namespace

TEST(Event, ListenersThatUnsubscribeThemselvesDuringRaiseAreAllHandled) {
  // Listeners 0 and 2 leave while the event is raised; 1 must still be called and stay.
  Event<int> e;
  std::vector<int> calls;
  Listener l[3];
  for (int i = 0; i < 3; ++i) {
    l[i] = {&e, &calls, i, i != 1};
    e.Subscribe(&l[i], &Listener::OnRaise);
  }
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 101, 201}));
  calls.clear();
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{102}));
}

TEST(Event, UnsubscribeByOwnerAndMemberAndByToken) {
  Event<int> e;
  std::vector<int> calls;
  Listener a{&e, &calls, 1, false};
  e.Subscribe(&a, &Listener::OnRaise);
  auto token = e.Subscribe([&](int v) { calls.push_back(v); });
  EXPECT_TRUE(e.HasListeners());
  e.Unsubscribe(&a, &Listener::OnRaise);
  e.Unsubscribe(token);
  EXPECT_FALSE(e.HasListeners());
  e.Raise(5);
  EXPECT_TRUE(calls.empty());
}

// A raise calls the listeners of the moment it starts, as a delegate's invocation list does:
// one removed by an earlier listener is still called, one added waits for the next raise.
TEST(Event, ARaiseCallsTheListenersSubscribedWhenItStarts) {
  Event<int> e;
  std::vector<int> calls;
  Listener second{&e, &calls, 2, false};
  Listener late{&e, &calls, 3, false};
  e.Subscribe([&](int) {
    e.Unsubscribe(&second, &Listener::OnRaise);
    e.Subscribe(&late, &Listener::OnRaise);
  });
  e.Subscribe(&second, &Listener::OnRaise);
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{201}));
  calls.clear();
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{302})) << "the copy the first listener adds again waits too";
}

// The snapshot must not outlive its listeners' owners: a behaviour destroyed by an earlier
// listener is skipped, not called through a dangling pointer.
TEST(Event, AListenerWhoseOwnerAnEarlierListenerDestroyedIsNotCalled) {
  engine::Runtime rt;
  Event<int> e;
  auto& b = rt.CreateObject("B").AddComponent<OwnerBehaviour>();
  int before = 0;
  e.Subscribe([&](int) {
    ++before;
    engine::DestroyNow(b.GameObject());
  });
  e.Subscribe(&b, &OwnerBehaviour::OnRaise);
  e.Raise(1);
  EXPECT_EQ(before, 1);
  EXPECT_FALSE(rt.Find("B"));
}

TEST(Event, ABehavioursSubscriptionEndsWhenItIsDestroyed) {
  engine::Runtime rt;
  Event<int> e;
  auto& b = rt.CreateObject("B").AddComponent<OwnerBehaviour>();
  e.Subscribe(&b, &OwnerBehaviour::OnRaise);
  engine::DestroyNow(b.GameObject());
  EXPECT_FALSE(e.HasListeners());
  e.Raise(1);
}
