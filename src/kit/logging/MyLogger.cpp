#include "kit/logging/MyLogger.h"

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Regex.h"

namespace Scripts::KestGameKit::LoggerSTD {
namespace {

// A filter that does not compile, or whose search fails (match limit), lets nothing through:
// a broken filter is a caller's mistake and must neither crash nor flood the log.
bool PassesFilter(std::string_view message, std::string_view filter) {
  if (filter.empty()) return true;
  engine::Regex expression = engine::Regex::Compile(filter);
  return expression.Ok() && expression.Find(message).status == engine::RegexStatus::Matched;
}

void Write(engine::LogSeverity severity, std::string_view message, std::string_view filter) {
  if (!engine::Application::IsDevelopmentBuild()) return;
  if (PassesFilter(message, filter)) engine::Log::Write(severity, message);
}

}  // namespace

void MyLogger::Log(std::string_view message, std::string_view filter) {
  Write(engine::LogSeverity::Info, message, filter);
}

void MyLogger::LogWarning(std::string_view message, std::string_view filter) {
  Write(engine::LogSeverity::Warning, message, filter);
}

void MyLogger::LogError(std::string_view message, std::string_view filter) {
  Write(engine::LogSeverity::Error, message, filter);
}

}  // namespace Scripts::KestGameKit::LoggerSTD
