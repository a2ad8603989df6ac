/*
 * Exercises the static log: the captured entries, the echo to stderr and the listeners. The tests
 * share that state, so the fixture empties the capture before each test and turns the echo off
 * after it. It does not touch listeners, so a test that adds some must also remove them.
 */
#include <gtest/gtest.h>

#include "engine/app/Log.h"

namespace engine {
namespace {

class LogTest : public testing::Test {
protected:
  void SetUp() override { Log::ClearCaptured(); }
  void TearDown() override { Log::SetEcho(false); }
};

TEST_F(LogTest, CapturesEveryLineInOrderUntilCleared) {
  Log::Info("first");
  Log::Warning("second line");
  Log::Error("third");
  Log::Write(LogSeverity::Info, "fourth");

  std::vector<LogEntry> expected{{LogSeverity::Info, "first"},
                                 {LogSeverity::Warning, "second line"},
                                 {LogSeverity::Error, "third"},
                                 {LogSeverity::Info, "fourth"}};
  EXPECT_EQ(Log::Captured(), expected);
  EXPECT_TRUE(Log::Contains("cond li"));
  EXPECT_FALSE(Log::Contains("fifth"));

  Log::ClearCaptured();
  EXPECT_TRUE(Log::Captured().empty());
  EXPECT_FALSE(Log::Contains("first"));
}

TEST_F(LogTest, EchoWritesTheTextExactlyOrNothing) {
  struct Case {
    bool echo;
    std::string expectedStderr;
  };
  for (const Case& c : {Case{true, "Level 3 完成\nsecond\n"}, Case{false, ""}}) {
    Log::SetEcho(c.echo);
    testing::internal::CaptureStderr();
    Log::Warning("Level 3 完成");
    Log::Error("second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedStderr) << "echo " << c.echo;
  }
  // Two lines were written with the echo on and two with it off, so 4 shows that capturing does
  // not depend on the echo.
  EXPECT_EQ(Log::Captured().size(), 4u);
}

TEST_F(LogTest, ListenersRemovedDuringAPassAreNotCalledLater) {
  std::vector<std::string> calls;
  int second = 0, third = 0;
  int first = Log::AddListener([&](const LogEntry& e) {
    calls.push_back("1:" + e.text);
    // The tokens are captured by reference because they get their values only after this lambda is
    // made; copies would hold no valid token.
    Log::RemoveListener(first);
    Log::RemoveListener(third);
  });
  second = Log::AddListener([&](const LogEntry& e) { calls.push_back("2:" + e.text); });
  third = Log::AddListener([&](const LogEntry& e) { calls.push_back("3:" + e.text); });

  Log::Info("a");
  Log::Info("b");
  Log::RemoveListener(second);
  Log::Info("c");

  // Line a reaches 1, which removes itself and 3 before the pass gets to 3, then 2. Line b finds
  // only 2, and c finds none.
  EXPECT_EQ(calls, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

TEST_F(LogTest, AListenerMayWriteToTheLog) {
  int token = Log::AddListener([](const LogEntry& e) {
    // The text check keeps the nested line from setting off another one.
    if (e.text == "ping") Log::Info("pong");
  });
  Log::Info("ping");
  Log::RemoveListener(token);

  ASSERT_EQ(Log::Captured().size(), 2u);
  EXPECT_EQ(Log::Captured()[1].text, "pong");
}

}  // namespace
}  // namespace engine
