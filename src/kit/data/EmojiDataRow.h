#pragma once
#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

namespace Assets::Scripts::Kest::UI::Data {

/// One emoji of the sheet: its name (matched exactly, case-sensitively) and its picture.
struct EmojiDataRow {
  std::string key;
  std::shared_ptr<engine::Sprite> sprite;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Assets::Scripts::Kest::UI::Data
