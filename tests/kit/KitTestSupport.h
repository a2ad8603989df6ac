#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/Log.h"
#include "engine/core/Enum.h"
#include "engine/store/Prefs.h"

namespace engine {
// Readable failures when whole log lines are compared.
inline void PrintTo(const LogEntry& entry, std::ostream* out) {
  static const char* const kSeverities[] = {"Info", "Warning", "Error"};
  *out << kSeverities[static_cast<int>(entry.severity)] << " \"" << entry.text << "\"";
}
}  // namespace engine

namespace kittest {

namespace fs = std::filesystem;

/// A folder of its own for the running test, removed with it.
class TempFolder {
public:
  TempFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            fmt::format("ragfling-kit-{}-{}-{}", info->test_suite_name(), info->name(), ::getpid());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }

private:
  fs::path path_;
};

/// The real SQLite preference store, in a fresh file for the running test.
class TempPrefs {
public:
  TempPrefs() {
    engine::Prefs::Open(File());
    // Opening reports the new file; tests read only the lines they cause.
    engine::Log::ClearCaptured();
  }
  ~TempPrefs() { engine::Prefs::Close(); }

  fs::path File() const { return folder_.Path() / "save.db"; }
  /// Closes the store and opens the file again: what is read next is what reached the disk.
  void Reopen() { engine::Prefs::Open(File()); }

private:
  TempFolder folder_;
};

/// An enumeration the enum registry knows, for the readers and writers of enum values.
enum class Fruit { Apple, Pear, Plum };
ENGINE_ENUM(Fruit, Apple, Pear, Plum)

}  // namespace kittest
