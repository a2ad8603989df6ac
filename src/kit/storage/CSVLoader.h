#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/StaticState.h"
#include "kit/storage/CSVTable.h"

namespace KestGameKit::CSVTable {

/// Loads comma-separated text resources into tables and keeps them by file name for the
/// runtime. A table file is: optional "##" comment lines, a header whose key columns begin
/// with "*", then data rows; lines end with CR, LF or both, empty lines are skipped, and
/// cells are split at every "," with no quoting and no trimming.
class CSVLoader {
public:
  static CSVLoader* Instance();

  /// The loaded table of that name; null, with a line on the log, when it is not loaded. The
  /// table lives as long as the runtime.
  const CSVTable* Table(const std::string& name) const;
  /// Loads the text resource "<path>/<fileName>" (just "<fileName>" for an empty path) and
  /// registers it under `fileName`. A missing resource, a name that would reach outside the
  /// content folder, a name already loaded and duplicate column names are logged errors and
  /// register nothing; a row with fewer cells than the header is a logged error and is left out.
  void LoadTable(const std::string& path, const std::string& fileName);

private:
  CSVLoader();

  static std::optional<CSVTable> ReadTable(std::string_view text, const std::string& path,
                                           const std::string& fileName);
  static void AddRow(CSVTable& table, const std::vector<size_t>& keyColumns, const std::string& line);

  static engine::RuntimeStatic<std::unique_ptr<CSVLoader>> _instance;
  static engine::RuntimeStatic<std::unordered_map<std::string, CSVTable>> tables;
};

}  // namespace KestGameKit::CSVTable
