/*
 * Registers callbacks under event names, fires the events and compares a journal of what ran.
 * Registrations are used up by a firing: the list for the name is taken out first and then run, so
 * listeners added meanwhile wait for a later firing. If a listener throws, the list taken is put
 * back, which lets the firing be repeated.
 */
#include "kit/manager/EventManager.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Manager::EventManager;

namespace {

class EventManagerTest : public testing::Test {
protected:
  // The callback writes to this fixture's journal and keeps its own copy of the text, so
  // temporaries may be passed.
  EventManager::Callback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }

  engine::Runtime rt;
  EventManager& events = *EventManager::Instance();
  std::vector<std::string> journal;
};

TEST_F(EventManagerTest, ListenersRunOncePerRegistrationInOrder) {
  EventManager::Callback a = Note("a");
  events.RegisterListener("hit", a);
  events.RegisterListener("hit", Note("b"));
  // The same callback registered twice runs twice; registrations are not merged.
  events.RegisterListener("hit", a);
  events.RegisterListener("miss", Note("miss"));

  events.TriggerEvent("hit");
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
  // The first firing used up the three listeners, so the journal stays at 3 entries.
  events.TriggerEvent("hit");
  EXPECT_EQ(journal.size(), 3u);

  events.RegisterListener("hit", Note("late"));
  events.TriggerEvent("hit");
  EXPECT_EQ(journal.back(), "late");
  EXPECT_EQ(events.ListenerCount("miss"), 1u);
}

TEST_F(EventManagerTest, TriggeringANameWithoutListenersDoesNothing) {
  // The logger writes in development builds, so an empty log here means that no message was sent.
  engine::Application::SetDevelopmentBuild(true);
  events.TriggerEvent("nobody");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(EventManagerTest, ListenerAddedDuringAFiringWaitsForTheNextOne) {
  events.RegisterListener("hit", [this] {
    journal.push_back("first");
    events.RegisterListener("hit", Note("added"));
    events.RegisterListener("other", Note("other"));
  });
  events.RegisterListener("hit", Note("second"));

  events.TriggerEvent("hit");
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  events.TriggerEvent("hit");
  events.TriggerEvent("other");
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "added", "other"}));
  // The second firing used up "added", and nothing registered a new listener after it.
  EXPECT_EQ(events.ListenerCount("hit"), 0u);
}

TEST_F(EventManagerTest, ListenerFiringItsOwnEventAgainRunsEachListenerOnce) {
  events.RegisterListener("hit", [this] {
    journal.push_back("outer");
    events.RegisterListener("hit", Note("added"));
    events.TriggerEvent("hit");
  });
  events.RegisterListener("hit", Note("second"));
  events.TriggerEvent("hit");
  // The nested firing finds the two registrations taken by the outer one and runs only the
  // listener added since; nothing runs twice and nothing recurses without end.
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "added", "second"}));
  EXPECT_EQ(events.ListenerCount("hit"), 0u);
}

TEST_F(EventManagerTest, ThrowingNestedFiringKeepsEveryListener) {
  bool fail = true;
  // When this runs, the outer firing has already taken the list, so the nested one finds nothing
  // and returns.
  events.RegisterListener("hit", [this] { events.TriggerEvent("hit"); });
  events.RegisterListener("hit", [this, &fail] {
    events.RegisterListener("hit", [&fail] {
      if (fail) throw std::runtime_error("boom");
    });
    events.TriggerEvent("hit");
  });
  // The innermost listener throws. The nested firing puts that one back, the exception goes on to
  // the outer firing, and that puts back its two, which makes 3.
  EXPECT_THROW(events.TriggerEvent("hit"), std::runtime_error);
  EXPECT_EQ(events.ListenerCount("hit"), 3u);

  fail = false;
  // The second listener registers one more and fires it at once, so no listener is left over at
  // the end.
  events.TriggerEvent("hit");
  EXPECT_EQ(events.ListenerCount("hit"), 0u);
}

TEST_F(EventManagerTest, ThrowingListenerKeepsTheWholeListRegistered) {
  // Captured by reference, so the listener that was put back stops throwing once this is cleared.
  bool fail = true;
  events.RegisterListener("hit", Note("a"));
  events.RegisterListener("hit", [&fail] {
    if (fail) throw std::runtime_error("boom");
  });
  EXPECT_THROW(events.TriggerEvent("hit"), std::runtime_error);
  EXPECT_EQ(events.ListenerCount("hit"), 2u);

  fail = false;
  events.TriggerEvent("hit");
  // The first listener had already run when the second threw, and it is put back as well. A
  // repeated firing therefore runs it again, so listeners have to bear being run twice.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
}

}  // namespace
