/*
 * Checks a box that holds item keys and opens by turning its flaps. One test fills it through
 * SetBlindBoxContent and compares the keys; the others call OpenBlindBox and step the runtime
 * until the opening is over. The flaps are the box's first four children in order, so F1 to F4
 * come before Pack.
 */
#include "kit/fight/BlindBox.h"

#include <glm/geometric.hpp>

#include "FightTestSupport.h"
#include "engine/app/Log.h"

using Scripts::KestGameKit::Tumblebout::BlindBox;

namespace {

class BlindBoxTest : public fighttest::FightTest {
protected:
  BlindBox& Box(const std::string& euler = "[0, 0, 0]") {
    return *Spawn(R"({ "name": "Box", "transform": { "euler": )" + euler + R"( },
      "components": [ { "type": "BlindBox" } ],
      "children": [ { "name": "F1" }, { "name": "F2" }, { "name": "F3" }, { "name": "F4" }, { "name": "Pack" } ] })")
                .GetComponent<BlindBox>();
  }
  static float Angle(const engine::Quaternion& a, const engine::Quaternion& b) {
    // The absolute value treats q and -q, which are the same turn, as 0 degrees apart. The min
    // guards acos against a dot product that rounding has pushed above 1, which would give NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
  }
};

TEST_F(BlindBoxTest, ContentsAreTheItemTextSplitAtSemicolonsWithEmptyKeysKept) {
  BlindBox& box = Box();
  engine::Transform& pack = *box.GetTransform().Find("Pack");
  // Hidden first, so that finding it active at the end shows that filling the box turned it on.
  pack.GameObject().SetActive(false);
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  for (const Case& c : {Case{"W_Pan", {"W_Pan"}}, Case{"", {""}}, Case{"A;;B", {"A", "", "B"}}, Case{"A;", {"A", ""}}}) {
    box.SetBlindBoxContent(pack, "Old;Keys");
    box.SetBlindBoxContent(pack, c.text);
    EXPECT_EQ(box.insideItems, c.keys) << "'" << c.text << "', replacing what was there";
  }
  EXPECT_TRUE(pack.GameObject().ActiveSelf());
  EXPECT_EQ(box.PackRoot(), &pack);
}

TEST_F(BlindBoxTest, TheFlapsOpenBy120DegreesFromTheBoxsOwnAnglesAndTheBoxShakes) {
  for (const char* euler : {"[0, 0, 0]", "[0, 90, 0]"}) {
    BlindBox& box = Box(euler);
    engine::Transform& t = box.GetTransform();
    const engine::Vector3 e = t.EulerAngles();
    box.OpenBlindBox();
    rt.StepSeconds(0.1);
    EXPECT_NE(t.LocalScale(), engine::Vector3(1.0f)) << "shaking";
    rt.StepSeconds(0.5);
    // Two flaps turn about z and two about x, each pair in opposite directions. For a box at (0,
    // 90, 0) the first flap ends at (0, 90, -120).
    const engine::Vector3 targets[4] = {{e.x, e.y, e.z - 120}, {e.x, e.y, e.z + 120}, {e.x - 120, e.y, e.z}, {e.x + 120, e.y, e.z}};
    for (size_t i = 0; i < 4; ++i)
      EXPECT_LT(Angle(t.Child(i)->Rotation(), engine::EulerToRotation(targets[i])), 0.1f) << euler << " flap " << i + 1;
    EXPECT_EQ(t.LocalScale(), engine::Vector3(1.0f)) << "the shake ends where it began";
  }
}

TEST_F(BlindBoxTest, ABoxWithFewerThanFourFlapsIsReportedAndOpensTheOnesItHas) {
  auto& box = *Spawn(R"({ "name": "Crate", "components": [ { "type": "BlindBox" } ], "children": [ { "name": "F1" } ] })")
                   .GetComponent<BlindBox>();
  EXPECT_TRUE(engine::Log::Contains("BlindBox==>Crate(Clone) has 1 flaps, not 4"));
  // Nothing is compared afterwards: opening with three flaps absent just has to run through.
  box.OpenBlindBox();
  rt.StepSeconds(0.6);
}

}  // namespace
