/*
 * Composes captioned thumbnails into one grid image on the CPU. The tallest scaled thumbnail sets
 * the height of every cell, so the sheet's size is known before anything is drawn; then each entry
 * is blitted and captioned in turn. The font is loaded once per sheet, and if that fails the sheet
 * is still made, without captions.
 */
#include "engine/render/ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

constexpr int kGap = 12;
constexpr int kCaptionHeight = 34;
constexpr float kCaptionSize = 20.0f;
constexpr uint8_t kSheetColor[4] = {28, 30, 38, 255};

// Captions on the CPU: the sheet is made after the run, with no graphics context needed.
class CaptionFont {
public:
  CaptionFont() {
    auto file = FindUiFont();
    if (file.empty()) return;
    std::ifstream in(file, std::ios::binary);
    ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ok_ = !ttf_.empty() && stbtt_InitFont(&info_, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0));
    if (ok_) scale_ = stbtt_ScaleForPixelHeight(&info_, kCaptionSize);
  }

  // Draws ASCII text in white with its baseline at y, clipped to `maxWidth`.
  void Draw(FrameImage& sheet, const std::string& text, int x, int y, int maxWidth) const {
    if (!ok_) return;
    float pen = 0.0f;
    for (unsigned char ch : text) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, ch, &advance, &bearing);
      // Font metrics are in unscaled units, hence the factor. Text is cut before the first
      // character whose advance would pass the limit.
      if (pen + advance * scale_ > maxWidth) break;
      int w = 0, h = 0, xoff = 0, yoff = 0;
      unsigned char* bitmap = stbtt_GetCodepointBitmap(&info_, scale_, scale_, ch, &w, &h, &xoff, &yoff);
      for (int by = 0; by < h; ++by)
        for (int bx = 0; bx < w; ++bx) Blend(sheet, x + static_cast<int>(pen) + xoff + bx, y + yoff + by, bitmap[by * w + bx]);
      stbtt_FreeBitmap(bitmap, nullptr);
      pen += advance * scale_;
    }
  }

private:
  static void Blend(FrameImage& sheet, int x, int y, uint8_t coverage) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height || coverage == 0) return;
    uint8_t* p = sheet.At(x, y);
    // Moves each colour channel toward 235 by coverage / 255 and leaves alpha alone: 28 at
    // coverage 128 becomes 28 + 207 * 128 / 255 = 131.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] + (235 - p[c]) * coverage / 255);
  }

  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay in
  // place and unchanged while info_ is in use.
  std::vector<unsigned char> ttf_;
  stbtt_fontinfo info_{};
  float scale_ = 1.0f;
  bool ok_ = false;
};

}  // namespace

FrameImage MakeContactSheet(const std::vector<ContactSheetEntry>& entries, int columns, int thumbWidth) {
  // Has to come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
  // 1.
  if (entries.empty()) return {};
  columns = std::clamp(columns, 1, static_cast<int>(entries.size()));
  thumbWidth = std::max(thumbWidth, 16);
  int thumbHeight = 1;
  for (const auto& e : entries)
    if (!e.image.Empty()) thumbHeight = std::max(thumbHeight, e.image.height * thumbWidth / e.image.width);
  // Rounds up, so 7 entries in 3 columns take 3 rows.
  const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
  const int cellHeight = thumbHeight + kCaptionHeight;
  FrameImage sheet(kGap + columns * (thumbWidth + kGap), kGap + rows * (cellHeight + kGap));
  sheet.FillRect(0, 0, sheet.width, sheet.height, kSheetColor);
  const CaptionFont font;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entry 4 in 3 columns of 320 × 180 thumbnails sits in column 1, row 1: x = 12 + 332 = 344, y
    // = 12 + 226 = 238.
    const int x = kGap + static_cast<int>(i) % columns * (thumbWidth + kGap);
    const int y = kGap + static_cast<int>(i) / columns * (cellHeight + kGap);
    const auto& image = entries[i].image;
    // An entry with an empty image keeps its cell and caption over the plain sheet colour.
    if (!image.Empty()) sheet.Blit(image.Resized(thumbWidth, image.height * thumbWidth / image.width), x, y);
    font.Draw(sheet, entries[i].caption, x + 4, y + thumbHeight + 24, thumbWidth - 8);
  }
  return sheet;
}

}  // namespace engine
