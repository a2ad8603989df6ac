#include "kit/storage/CSVLoader.h"

#include <algorithm>

#include "engine/app/Text.h"
#include "engine/content/Resources.h"
#include "kit/logging/MyLogger.h"

namespace KestGameKit::CSVTable {

using Scripts::KestGameKit::LoggerSTD::MyLogger;

engine::RuntimeStatic<std::unique_ptr<CSVLoader>> CSVLoader::_instance;
engine::RuntimeStatic<std::unordered_map<std::string, CSVTable>> CSVLoader::tables;

namespace {

std::vector<std::string> NonEmptyLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    if (end > begin) lines.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

std::string ResourceFile(const std::string& path, const std::string& fileName) {
  return "Resource/" + path + "/" + fileName + ".csv";
}

// Strips the key marks from the header in place and answers the key columns' positions.
std::vector<size_t> TakeKeyColumns(std::vector<std::string>& header) {
  std::vector<size_t> keyColumns;
  for (size_t column = 0; column < header.size(); ++column) {
    std::string& name = header[column];
    if (!name.starts_with('*')) continue;
    keyColumns.push_back(column);
    std::erase(name, '*');
  }
  return keyColumns;
}

// The resource a table is read from. A table in the content folder itself (empty folder) is
// just its file name: "/name" would be an absolute path, outside the content folder.
std::string ResourceName(const std::string& path, const std::string& fileName) {
  return path.empty() ? fileName : path + "/" + fileName;
}

// Tables are read from the content folder only: no absolute name, no step up out of it.
bool StaysInContent(std::string_view resource) {
  if (resource.starts_with('/')) return false;
  for (const std::string& segment : engine::text::Split(resource, '/'))
    if (segment == "..") return false;
  return true;
}

const std::string* FirstDuplicate(const std::vector<std::string>& header) {
  for (size_t column = 0; column < header.size(); ++column)
    if (std::find(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(column), header[column]) !=
        header.begin() + static_cast<std::ptrdiff_t>(column))
      return &header[column];
  return nullptr;
}

}  // namespace

CSVLoader::CSVLoader() { tables = std::unordered_map<std::string, CSVTable>(); }

CSVLoader* CSVLoader::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<CSVLoader>(new CSVLoader());
  return _instance.Get().get();
}

const CSVTable* CSVLoader::Table(const std::string& name) const {
  if (tables->empty()) {
    MyLogger::Log("当前未载入任何表格");
    return nullptr;
  }
  auto found = tables->find(name);
  if (found == tables->end()) {
    MyLogger::Log("当前未载入 " + name + " 表格");
    return nullptr;
  }
  return &found->second;
}

void CSVLoader::LoadTable(const std::string& path, const std::string& fileName) {
  // Replacing a loaded table would change rows under callers that already read them.
  if (tables->count(fileName) > 0) {
    MyLogger::LogError("Table " + fileName + " 已载入，不能重复载入！请检查 " + ResourceFile(path, fileName));
    return;
  }
  const std::string resource = ResourceName(path, fileName);
  if (!StaysInContent(resource)) {
    MyLogger::LogError("Table " + fileName + " 的路径不在资源目录内！请检查 " + ResourceFile(path, fileName));
    return;
  }
  std::optional<std::string> text = engine::Resources::LoadText(resource);
  if (!text) {
    MyLogger::LogError("Table " + fileName + " 的资源不存在！请检查 " + ResourceFile(path, fileName));
    return;
  }
  if (std::optional<CSVTable> table = ReadTable(*text, path, fileName))
    tables->emplace(fileName, std::move(*table));
}

std::optional<CSVTable> CSVLoader::ReadTable(std::string_view text, const std::string& path,
                                             const std::string& fileName) {
  CSVTable table;
  table.name = fileName;
  table.path = path;

  std::vector<std::string> lines = NonEmptyLines(text);
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.starts_with("##"); });
  std::vector<size_t> keyColumns;
  if (line != lines.end()) {
    table.header = engine::text::Split(*line, ',');
    keyColumns = TakeKeyColumns(table.header);
    ++line;
  }
  // Two columns of one name would leave one of them unreachable in every row read.
  if (const std::string* duplicate = FirstDuplicate(table.header)) {
    MyLogger::LogError("Table " + fileName + " 存在同名列 " + *duplicate + "！请检查 " + ResourceFile(path, fileName));
    return std::nullopt;
  }
  // A file without a header line has no key column either, and says so.
  if (keyColumns.empty()) {
    MyLogger::LogError("Table " + fileName + " 的键值不存在！请检查 " + ResourceFile(path, fileName));
    return table;
  }
  for (; line != lines.end(); ++line) AddRow(table, keyColumns, *line);
  return table;
}

void CSVLoader::AddRow(CSVTable& table, const std::vector<size_t>& keyColumns, const std::string& line) {
  std::vector<std::string> cells = engine::text::Split(line, ',');
  // Reading a row maps every header column to a cell, so a shorter row cannot be served.
  if (cells.size() < table.header.size()) {
    MyLogger::LogError("Table " + table.name + " 的数据列数少于表头！报错数据==>" + line);
    return;
  }
  std::string key;
  for (size_t column : keyColumns) key += cells[column];
  if (!table.contentDict.emplace(key, std::move(cells)).second) {
    MyLogger::LogError("报错键值==》" + key + ",报错数据==>" + line);
    return;
  }
  table.lastLineKey = key;
}

}  // namespace KestGameKit::CSVTable
