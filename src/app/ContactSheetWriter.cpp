/*
 * Shrinks shots as they arrive and writes them out in sheets of perSheet_ pictures; Finish() must
 * follow the last Add(), or a partly filled sheet is lost.
 */
#include "app/ContactSheetWriter.h"

#include <algorithm>

namespace app {

ContactSheetWriter::ContactSheetWriter(std::filesystem::path first, int perSheet)
    : first_(std::move(first)), perSheet_(std::max(perSheet, 1)) {}

std::filesystem::path ContactSheetWriter::SheetFile(int sheet) const {
  if (sheet <= 1) return first_;
  auto file = first_;
  file.replace_filename(first_.stem().string() + "-" + std::to_string(sheet) + first_.extension().string());
  return file;
}

// Keeps the proportions: 1080x1920 becomes 270 wide and 1920 * 270 / 1080 = 480 high. Very flat
// pictures keep at least one row, and an empty image keeps its caption.
bool ContactSheetWriter::Add(const std::string& caption, const engine::FrameImage& image, std::string& error) {
  // A shot's full frame is megabytes; the sheet only ever shows it this small.
  engine::FrameImage thumb =
      image.Empty() ? engine::FrameImage{} : image.Resized(kThumbWidth, std::max(1, image.height * kThumbWidth / image.width));
  entries_.push_back({caption, std::move(thumb)});
  if (static_cast<int>(entries_.size()) < perSheet_) return true;
  return WriteSheet(error);
}

bool ContactSheetWriter::Finish(std::string& error) { return entries_.empty() || WriteSheet(error); }

bool ContactSheetWriter::WriteSheet(std::string& error) {
  // The number advances even if writing fails, so later sheets keep their own names.
  const auto file = SheetFile(++sheets_);
  const bool ok = engine::MakeContactSheet(entries_, kColumns, kThumbWidth).WritePng(file, error);
  entries_.clear();
  if (ok) written_.push_back(file);
  return ok;
}

}  // namespace app
