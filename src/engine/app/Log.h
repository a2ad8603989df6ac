#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

struct LogEntry {
  LogSeverity severity;
  std::string text;

  friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

/// The engine log: every line is captured (tests and the script runner's `expect log` read it),
/// echoed to stderr unless turned off, and handed to each listener.
class Log {
public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogSeverity severity, std::string_view text);

  /// Every line written since the last ClearCaptured(), in order.
  static const std::vector<LogEntry>& Captured();
  /// Whether some captured line contains `fragment`.
  static bool Contains(std::string_view fragment);
  static void ClearCaptured();

  /// Whether lines also go to stderr (default true). Text is written exactly as given: no
  /// prefix, no time stamp, no severity tag; one line per Write, newline appended.
  static void SetEcho(bool toStderr);
  static bool Echo();

  /// A listener called for every line, after it is captured. Listeners may write to the log,
  /// add listeners or remove any listener (themselves included) while being called; one removed
  /// during a pass is not called later in that pass. Returns a token for RemoveListener.
  static int AddListener(std::function<void(const LogEntry&)> listener);
  static void RemoveListener(int token);
};

}  // namespace engine
