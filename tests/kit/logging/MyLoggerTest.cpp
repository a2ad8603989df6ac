/*
 * Writes messages through the logger and compares them with the lines the engine's log captured.
 * Two things decide whether a line appears: the development build flag and an optional regular
 * expression matched against the message.
 */
#include "kit/logging/MyLogger.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "kit/KitTestSupport.h"

using Scripts::KestGameKit::LoggerSTD::MyLogger;
using engine::LogEntry;
using engine::LogSeverity;

namespace {

constexpr const char* kMessage = "QX==>Panel Stack Push 主菜单";

TEST(MyLogger, WritesTheMessageUnchangedAtEachSeverityInDevelopmentBuilds) {
  engine::Runtime rt;
  engine::Application::SetDevelopmentBuild(true);
  MyLogger::Log(kMessage);
  MyLogger::LogWarning("资源不足");
  MyLogger::LogError("命令失败");
  EXPECT_EQ(engine::Log::Captured(), (std::vector<LogEntry>{
                                         {LogSeverity::Info, kMessage},
                                         {LogSeverity::Warning, "资源不足"},
                                         {LogSeverity::Error, "命令失败"},
                                     }));
}

TEST(MyLogger, FilterDecidesWhetherTheMessageIsWritten) {
  struct Case {
    bool development;
    const char* filter;
    bool written;
  };
  // A filter may match anywhere in the text: "Panel" passes, while "^Panel" fails because the
  // message begins with "QX==>". An empty filter lets the message through, but no filter brings
  // output back outside development builds.
  const Case cases[] = {
      {false, "", false},
      {false, "Panel", false},
      {true, "", true},
      {true, "Panel", true},
      {true, "(?i)stack push", true},
      {true, "主菜单$", true},
      {true, "^Panel", false},
      {true, "Level", false},
      // A filter that does not compile lets nothing through and does not crash.
      {true, "(Panel", false},
      {true, "[", false},
  };
  for (const Case& c : cases) {
    engine::Runtime rt;
    engine::Application::SetDevelopmentBuild(c.development);
    // Emptied before the three calls so that the size belongs to this case alone: 3 when written,
    // one line for each severity.
    engine::Log::ClearCaptured();
    MyLogger::Log(kMessage, c.filter);
    MyLogger::LogWarning(kMessage, c.filter);
    MyLogger::LogError(kMessage, c.filter);
    EXPECT_EQ(engine::Log::Captured().size(), c.written ? 3u : 0u)
        << "development " << c.development << ", filter " << c.filter;
  }
}

}  // namespace
