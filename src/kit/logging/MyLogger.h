#pragma once
#include <string_view>

namespace Scripts::KestGameKit::LoggerSTD {

/// The kit's and game's one way to the engine log. Lines are written only in development
/// builds, unchanged; a non-empty filter is a regular expression that must match somewhere
/// in the message for it to be written.
class MyLogger {
public:
  MyLogger() = delete;

  static void Log(std::string_view message, std::string_view filter = "");
  static void LogWarning(std::string_view message, std::string_view filter = "");
  static void LogError(std::string_view message, std::string_view filter = "");
};

}  // namespace Scripts::KestGameKit::LoggerSTD
