#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A stretch of text drawn in one colour.
struct TextRun {
  std::string text;
  engine::Color color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Text in the element's rectangle. With rich text on, `<color=name>` and
/// `<color=#rrggbb[aa]>` … `</color>` colour the text between them (tags nest); any other
/// tag, a colour that does not parse, or a closing tag with nothing open is shown as plain
/// text, and a tag left open colours the text to the end. Does not take pointer rays unless
/// told to, so labels on buttons and panels never hide what they label.
class TextLabel final : public Graphic {
  ENGINE_COMPONENT(TextLabel)

public:
  TextLabel() : Graphic(false) {}
  void Reflect(FieldVisitor& v) override;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  bool RichText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }

  /// The text as coloured runs, tags taken out.
  std::vector<TextRun> Runs() const;
  /// The text as shown, tags taken out.
  std::string DisplayedText() const;

  /// Splits `text` into runs, untagged text in `baseColor`. A tagged colour's alpha is
  /// multiplied by the base alpha, so fading the label fades every run. Neighbouring runs of
  /// one colour are merged and empty ones dropped.
  static std::vector<TextRun> ParseRichText(std::string_view text, const engine::Color& baseColor);

private:
  std::string text_;
  int fontSize_ = 36;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool richText_ = true;
};

}  // namespace engine
