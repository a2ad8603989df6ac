#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "kit/data/EmojiDataRow.h"

namespace Assets::Scripts::Kest::UI::Data {

/// The emoji sheet shared by every emoji display, loaded from "Data/EmojiSheet".
class EmojiSheetData final : public engine::DataAsset {
  ENGINE_DATA_ASSET(EmojiSheetData)

public:
  /// A sheet made in code holds one blank row; the loaded asset replaces it.
  std::vector<EmojiDataRow> Table{EmojiDataRow{}};

  void Reflect(engine::FieldVisitor& v) override;
  /// The first row whose key is exactly `key`, or null.
  const EmojiDataRow* Find(std::string_view key) const;
};

}  // namespace Assets::Scripts::Kest::UI::Data
