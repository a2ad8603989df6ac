/*
 * Turns a stored row into a column-to-cell map on request, with the int and last-row lookups both
 * going through the string-key one.
 */
#include "kit/storage/CSVTable.h"

#include "engine/app/Text.h"
#include "kit/logging/MyLogger.h"

namespace KestGameKit::CSVTable {

using Scripts::KestGameKit::LoggerSTD::MyLogger;

std::optional<CSVTable::Line> CSVTable::GetLine(const std::string& key) const {
  auto found = contentDict.find(key);
  if (found == contentDict.end()) {
    MyLogger::LogError(name + " 表中不存在 " + key + " 数据！");
    return std::nullopt;
  }
  const std::vector<std::string>& cells = found->second;
  Line line;
  // The index is safe because the loader rejects rows shorter than the header; cells beyond it are
  // dropped.
  for (size_t column = 0; column < header.size(); ++column) line[header[column]] = cells[column];
  return line;
}

std::optional<CSVTable::Line> CSVTable::GetLine(int key) const { return GetLine(engine::text::ToText(key)); }

std::optional<CSVTable::Line> CSVTable::GetLastLine() const { return GetLine(lastLineKey); }

}  // namespace KestGameKit::CSVTable
