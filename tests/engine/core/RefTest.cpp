#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "support/Recorder.h"

using engine::Behaviour;
using engine::Ref;
using engine::Runtime;
using engine::SceneObject;
using testsupport::Recorder;

// "If it still exists" checks compare handles: a handle whose target was destroyed must read
// exactly like one that never had a target.
TEST(Ref, ADeadHandleEqualsAnEmptyOne) {
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  SceneObject& b = rt.CreateObject("B");
  Ref<SceneObject> refA(a), refB(b), empty;
  Ref<Recorder> recorder(a.AddComponent<Recorder>());
  Ref<Behaviour> asBehaviour = recorder;
  EXPECT_TRUE(refA == Ref<SceneObject>(a));
  EXPECT_TRUE(asBehaviour == recorder);
  EXPECT_FALSE(refA == empty);
  EXPECT_FALSE(refA == refB);

  rt.DestroyNow(a);
  rt.DestroyNow(b);
  EXPECT_FALSE(refA);
  EXPECT_TRUE(refA == empty);
  EXPECT_TRUE(empty == refA);
  EXPECT_TRUE(refA == nullptr);
  EXPECT_TRUE(refA == static_cast<const SceneObject*>(nullptr));
  EXPECT_TRUE(refA == refB) << "all dead handles are equal";
  EXPECT_TRUE(recorder == empty) << "a component dies with its object";
  EXPECT_TRUE(asBehaviour == Ref<Recorder>());
  EXPECT_EQ(refA.Get(), nullptr);
  EXPECT_TRUE(engine::IsNull(refA));
}
