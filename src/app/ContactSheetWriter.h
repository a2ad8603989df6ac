#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ContactSheet.h"
#include "engine/render/FrameImage.h"

namespace app {

/// Lays a run's shots out on contact sheets and writes each sheet as soon as it is full, so a
/// run of any length holds at most one sheet of small copies. The first sheet is the file it
/// was made with (`contact_sheet.png`); the next ones add their number
/// (`contact_sheet-2.png`, `contact_sheet-3.png`, ...).
class ContactSheetWriter {
public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 4;
  static constexpr int kThumbWidth = 270;

  explicit ContactSheetWriter(std::filesystem::path first, int perSheet = kColumns * kRows);

  /// Adds a picture with its caption, shrunk to the sheet's size at once; writes the sheet
  /// when this fills it. False, with `error` set, when that sheet could not be written (its
  /// pictures are dropped, the next sheet starts empty).
  bool Add(const std::string& caption, const engine::FrameImage& image, std::string& error);
  /// Writes the sheet being filled, if it holds anything.
  bool Finish(std::string& error);

  /// The sheets written so far, in order.
  const std::vector<std::filesystem::path>& Written() const { return written_; }
  /// The file of the sheet numbered `sheet` (1 is the first).
  std::filesystem::path SheetFile(int sheet) const;

private:
  bool WriteSheet(std::string& error);

  std::filesystem::path first_;
  int perSheet_;
  int sheets_ = 0;
  std::vector<engine::ContactSheetEntry> entries_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace app
