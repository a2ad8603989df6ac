#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "kit/data/PanelDataRow.h"

namespace Scripts::KestGameKit::Data {

/// The panel rows, looked up by name (the first row of a name wins).
class PanelData final : public engine::DataAsset {
  ENGINE_DATA_ASSET(PanelData)

public:
  /// A new asset holds four blank rows; the edited asset replaces them.
  std::vector<PanelDataRow> Table = std::vector<PanelDataRow>(4);

  void Reflect(engine::FieldVisitor& v) override;
  /// The first row of that name, or null.
  const PanelDataRow* Find(PanelName name) const;
};

}  // namespace Scripts::KestGameKit::Data
