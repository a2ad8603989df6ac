#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "game/GameTypes.h"

namespace {

// Every test reads only the log lines it caused.
class FreshLogPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { engine::Log::ClearCaptured(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read the log through Log::Captured(); echoing it would bury gtest's own output.
  engine::Log::SetEcho(false);
  game::RegisterAllTypes();
  testing::UnitTest::GetInstance()->listeners().Append(new FreshLogPerTest);
  return RUN_ALL_TESTS();
}
