/*
 * Checks the command runner, which splits a text into a command word and arguments and calls the
 * handler registered for that word. RunCommand also takes batches separated by ";" and logs a
 * summary, while RunSingleCommand runs one command. The fixture registers one recording handler,
 * so tests compare the argument lists it received, the answers and the captured log.
 */
#include "kit/storage/CommandRunner.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "kit/KitTestSupport.h"

using KestGameKit::Command::CommandRunner;
using engine::LogEntry;
using engine::LogSeverity;

namespace {

// A runner with the command word "add", which records every argument list it is given.
class CommandRunnerTest : public testing::Test {
protected:
  void SetUp() override {
    engine::Application::SetDevelopmentBuild(true);
    // The handler captures the fixture, so it may run only while the fixture is alive.
    runner.RegisterCommand("add", [this](const std::vector<std::string>& args) { calls.push_back(args); });
  }

  engine::Runtime rt;
  CommandRunner& runner = *CommandRunner::Instance();
  std::vector<std::vector<std::string>> calls;
};

// The text splits into "add 1 2", an empty piece and "nope". A failing piece logs its cause and
// then the failure, and the batch goes on. One success out of three is enough for the answer true.
TEST_F(CommandRunnerTest, BatchRunsEveryPieceAndSumsUp) {
  EXPECT_TRUE(runner.RunCommand("add 1 2;;nope"));
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"1", "2"}}));
  EXPECT_EQ(engine::Log::Captured(), (std::vector<LogEntry>{
                                         {LogSeverity::Info, "<>成功执行命令 add 1 2"},
                                         {LogSeverity::Error, "无法执行空命令！"},
                                         {LogSeverity::Info, "><执行命令失败 "},
                                         {LogSeverity::Warning, "nope 不存在该条命令!"},
                                         {LogSeverity::Info, "><执行命令失败 nope"},
                                         {LogSeverity::Info, "命令集执行完毕。成功执行 1 条，失败执行 2 条"},
                                     }));
}

// The text after the last ";" counts as a piece even when empty, so "nope;" makes two failures.
TEST_F(CommandRunnerTest, BatchWhosePiecesAllFailAnswersFalse) {
  EXPECT_FALSE(runner.RunCommand("nope;"));
  EXPECT_EQ(engine::Log::Captured().back().text, "命令集执行完毕。成功执行 0 条，失败执行 2 条");
}

// Spaces are not merged: the second of two spaces yields an empty argument, and so does a trailing
// one.
TEST_F(CommandRunnerTest, WordsAreSplitAtEverySingleSpace) {
  struct Case {
    const char* command;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"add", {}},
      {"add x", {"x"}},
      {"add  x", {"", "x"}},
      {"add x ", {"x", ""}},
  };
  for (const Case& c : cases) {
    // The handler appends to calls, so earlier cases must be cleared before the comparison.
    calls.clear();
    EXPECT_TRUE(runner.RunSingleCommand(c.command)) << c.command;
    EXPECT_EQ(calls, std::vector<std::vector<std::string>>{c.args}) << c.command;
  }
  // A leading space makes an empty command word.
  EXPECT_FALSE(runner.RunSingleCommand(" add"));
  EXPECT_EQ(engine::Log::Captured().back(), (LogEntry{LogSeverity::Warning, " 不存在该条命令!"}));
}

// An empty text is refused before it is treated as a batch: RunCommand logs one error and no
// summary. A second registration of "add" is refused and the first handler stays, as the one
// recorded call shows.
TEST_F(CommandRunnerTest, EmptyTextsAndDuplicateWordsAreRefused) {
  EXPECT_FALSE(runner.RunSingleCommand(""));
  EXPECT_FALSE(runner.RunCommand(""));
  bool secondRan = false;
  EXPECT_FALSE(runner.RegisterCommand("add", [&](const std::vector<std::string>&) { secondRan = true; }));
  runner.RunSingleCommand("add");
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(engine::Log::Captured(), (std::vector<LogEntry>{
                                         {LogSeverity::Error, "无法执行空命令！"},
                                         {LogSeverity::Error, "无法执行空命令！"},
                                         {LogSeverity::Warning, "add 命令注册失败！存在同名命令!"},
                                     }));
}

}  // namespace
