#pragma once
#include <string>
#include <vector>

#include "engine/render/FrameImage.h"

namespace engine {

/// One picture of a contact sheet and the caption under it.
struct ContactSheetEntry {
  std::string caption;
  FrameImage image;
};

/// Lays pictures out on one image, `columns` to a row, each shrunk to `thumbWidth` pixels
/// wide (keeping its shape) with its caption underneath in the UI font: a run's stages at a
/// glance. Captions are plain text; an empty list gives an empty image.
FrameImage MakeContactSheet(const std::vector<ContactSheetEntry>& entries, int columns = 4, int thumbWidth = 270);

}  // namespace engine
