#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KestGameKit::CSVTable {

/// One loaded comma-separated table: its header and its rows by key, the key being the
/// concatenated cells of the key columns. Rows never change after loading.
class CSVTable {
public:
  using Line = std::map<std::string, std::string>;

  /// The file name the table was loaded from; its name in the loader.
  std::string name;
  /// The resource folder it was loaded from.
  std::string path;
  /// Column names, asterisks removed, in file order.
  std::vector<std::string> header;
  /// Key of the last row stored.
  std::string lastLineKey;
  /// Row key to all of the row's cells, in file order. Every row has at least as many cells
  /// as the header has columns.
  std::unordered_map<std::string, std::vector<std::string>> contentDict;

  /// Column name to cell; nothing, with an error on the log, when no row has the key.
  std::optional<Line> GetLine(const std::string& key) const;
  /// The row whose key is the number's decimal text.
  std::optional<Line> GetLine(int key) const;
  std::optional<Line> GetLastLine() const;
};

}  // namespace KestGameKit::CSVTable
