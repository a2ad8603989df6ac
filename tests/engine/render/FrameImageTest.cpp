/*
 * Checks pictures held in memory: writing and reading PNG files, counting differing pixels,
 * shrinking, and laying several out on one sheet. Solid makes a flat opaque picture, and the tests
 * change a few of its pixels or combine several pictures, so the expected numbers can be worked
 * out by hand. At gives a pixel's bytes in red, green, blue, alpha order.
 */
#include "engine/render/FrameImage.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/ContactSheet.h"

using namespace engine;

namespace {

FrameImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  FrameImage image(w, h);
  const uint8_t c[4] = {r, g, b, 255};
  image.FillRect(0, 0, w, h, c);
  return image;
}

}  // namespace

TEST(FrameImage, APngReadsBackAsWritten) {
  FrameImage image = Solid(7, 5, 10, 20, 30);
  image.At(6, 0)[0] = 250;  // top-right corner: rows run from the top
  const auto file = std::filesystem::temp_directory_path() / ("ragfling-frame-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(image.WritePng(file, error)) << error;
  auto back = FrameImage::ReadPng(file);
  // Removed before the result is checked, so a failed read leaves no file behind; the missing-file
  // check below relies on it too.
  std::filesystem::remove(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, image.rgba);
  EXPECT_FALSE(FrameImage::ReadPng(file)) << "a missing file";
  EXPECT_FALSE(FrameImage().WritePng(file, error)) << "an empty image";
}

// A write that fails part way (a full disk) or cannot start says so, naming the file.
TEST(FrameImage, AFailedWriteIsAnErrorNamingTheFile) {
  FrameImage image = Solid(64, 64, 1, 2, 3);
  std::string error;
  const auto missing = std::filesystem::temp_directory_path() / "ragfling-no-such-folder" / "shot.png";
  EXPECT_FALSE(image.WritePng(missing, error));
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  // On Linux /dev/full opens but refuses writes for lack of space; where it does not exist the
  // rest of the test is skipped.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  error.clear();
  EXPECT_FALSE(image.WritePng("/dev/full", error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is not a half-written file to remove";
}

TEST(FrameImage, ComparisonCountsPixelsOverTheThreshold) {
  FrameImage a = Solid(4, 4, 100, 100, 100), b = a;
  b.At(0, 0)[1] = 110;  // within the threshold
  b.At(1, 0)[2] = 160;  // over it
  // Green differs by 10, within 20; blue differs by 60, so one pixel counts and 60 is the largest
  // delta.
  ImageDifference d = CompareImages(a, b, 20);
  EXPECT_EQ(d.maxChannelDelta, 60);
  EXPECT_EQ(d.pixelsOverThreshold, 1);
  EXPECT_EQ(CompareImages(a, Solid(4, 5, 100, 100, 100), 20).pixelsOverThreshold, 20) << "sizes differ";
}

TEST(FrameImage, ShrinkingAveragesTheCoveredPixels) {
  FrameImage image = Solid(4, 2, 0, 0, 0);
  const uint8_t white[4] = {255, 255, 255, 255};
  image.FillRect(0, 0, 1, 2, white);
  FrameImage half = image.Resized(2, 1);
  // Two white and two black pixels average 510 / 4 = 127.5, and the fraction is dropped.
  EXPECT_EQ(half.At(0, 0)[0], 127);
  EXPECT_EQ(half.At(1, 0)[0], 0);
}

TEST(ContactSheet, LaysThePicturesOutInRowsWithRoomForCaptions) {
  EXPECT_TRUE(MakeContactSheet({}).Empty());
  std::vector<ContactSheetEntry> entries = {
      {"boot", Solid(40, 80, 255, 0, 0)}, {"menu", Solid(40, 80, 0, 255, 0)}, {"end", Solid(40, 80, 0, 0, 255)}};
  FrameImage sheet = MakeContactSheet(entries, 2, 20);
  // Two columns of 20-pixel thumbnails 40 high, two rows, each with a caption strip.
  EXPECT_EQ(sheet.width, 12 + 2 * (20 + 12));
  // A row takes 40 + 34 + 12 = 86 pixels, so two rows and the top margin make 184.
  EXPECT_EQ(sheet.height, 12 + 2 * (40 + 34 + 12));
  EXPECT_EQ(sheet.At(12 + 5, 12 + 5)[0], 255) << "the first picture at the top left";
  EXPECT_EQ(sheet.At(12 + 32 + 5, 12 + 5)[1], 255) << "the second beside it";
  EXPECT_EQ(sheet.At(12 + 5, 12 + 86 + 5)[2], 255) << "the third on the next row";
}
