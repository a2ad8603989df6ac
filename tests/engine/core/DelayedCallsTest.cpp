/*
 * Checks calls that a behaviour schedules by name with Invoke: their order, the frame they run in,
 * and what drops them. Caller ties the names to its methods in Reflect and notes each call in its
 * journal. Each test steps its own Runtime and compares the journal with what should have run.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::Runtime;
using engine::SceneObject;

namespace {

// Writes each delayed call it receives into a journal.
class Caller final : public engine::Behaviour {
  ENGINE_COMPONENT(Caller)

public:
  std::vector<std::string> journal;
  void Reflect(engine::FieldVisitor& v) override {
    v.Op("Ring", this, &Caller::Ring);
    v.Op("Knock", this, &Caller::Knock);
    v.Op("Chain", this, &Caller::Chain);
  }
  void Ring() { journal.push_back("ring"); }
  void Knock() { journal.push_back("knock"); }
  // Schedules another call for now: it runs in a later frame's phase, not in this one.
  void Chain() {
    journal.push_back("chain " + std::to_string(engine::Time::FrameCount()));
    Invoke("Ring", 0.0f);
  }
};

}  // namespace

TEST(DelayedCalls, DueCallsRunEarliestFirstAndInScheduleOrderAtOneTime) {
  Runtime rt;
  auto& c = rt.CreateObject("C").AddComponent<Caller>();
  // Scheduled out of time order: Knock and the second Ring are both due at 0.05 and run as they
  // were made, then this Ring follows at 0.1.
  c.Invoke("Ring", 0.1f);
  c.Invoke("Knock", 0.05f);
  c.Invoke("Ring", 0.05f);
  rt.StepSeconds(0.2);
  EXPECT_EQ(c.journal, (std::vector<std::string>{"knock", "ring", "ring"}));

  c.journal.clear();
  c.Invoke("Chain", 0.0f);
  // Ring is due at once, yet only Chain may run in this step. Otherwise a call that schedules
  // itself without delay would keep one frame going forever.
  rt.Step();
  EXPECT_EQ(c.journal, (std::vector<std::string>{"chain " + std::to_string(engine::Time::FrameCount())}));
  rt.Step();
  EXPECT_EQ(c.journal.back(), "ring");
}

TEST(DelayedCalls, CancelByNameLeavesTheOtherNames) {
  Runtime rt;
  auto& c = rt.CreateObject("C").AddComponent<Caller>();
  c.Invoke("Ring", 0.1f);
  c.Invoke("Knock", 0.1f);
  c.CancelInvoke("Ring");
  EXPECT_FALSE(c.IsInvoking("Ring"));
  EXPECT_TRUE(c.IsInvoking("Knock"));
  rt.StepSeconds(0.5);
  EXPECT_EQ(c.journal, (std::vector<std::string>{"knock"}));
}

TEST(DelayedCalls, AreDroppedWhenTheirObjectIsDeactivatedOrDestroyed) {
  Runtime rt;
  SceneObject& o = rt.CreateObject("W");
  auto& c = o.AddComponent<Caller>();
  c.Invoke("Ring", 1.0f);
  EXPECT_TRUE(c.IsInvoking("Ring"));
  o.SetActive(false);
  EXPECT_FALSE(c.IsInvoking("Ring"));
  // Reactivating does not bring the call back: the 1.5 seconds run past its due time of 1 and the
  // journal stays empty.
  o.SetActive(true);
  rt.StepSeconds(1.5);
  EXPECT_TRUE(c.journal.empty());

  auto& gone = rt.CreateObject("Gone").AddComponent<Caller>();
  gone.Invoke("Ring", 0.0f);
  engine::DestroyNow(gone.GameObject());
  rt.Step();  // nothing is called on the destroyed behaviour
}
