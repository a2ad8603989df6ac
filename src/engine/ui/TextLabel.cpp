/*
 * Cuts label text into coloured runs in one left-to-right scan with a stack of open colours. Text
 * before a tag is flushed before the stack changes, since the flush uses the colour on top. Runs
 * are parsed anew on each call, and the displayed text is joined from them, so both agree on what
 * counts as a tag.
 */
#include "engine/ui/TextLabel.h"

#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// The colour of an opening tag starting at `at`, and the tag's length; nothing when the
// text there is not a well-formed colour tag.
std::optional<std::pair<engine::Color, size_t>> OpeningTagAt(std::string_view text, size_t at) {
  // A tail shorter than the prefix just compares unequal; `at` must not lie past the end, where
  // `substr` throws.
  if (text.substr(at, kOpenPrefix.size()) != kOpenPrefix) return std::nullopt;
  size_t valueStart = at + kOpenPrefix.size();
  size_t end = text.find('>', valueStart);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(valueStart, end - valueStart);
  // Quotes are dropped only as a pair; the length check keeps a lone quote from counting as both
  // ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  engine::Color color;
  if (value.empty() || !ParseColor(value, color)) return std::nullopt;
  // The length covers the closing bracket: `<color=red>` at 0 has its bracket at 10, giving 11.
  return std::pair{color, end + 1 - at};
}

void Append(std::vector<TextRun>& runs, std::string_view text, const engine::Color& color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += text;
    return;
  }
  runs.push_back({std::string(text), color});
}

}  // namespace

void TextLabel::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize_);
  v.Field("alignment", alignment_);
  v.Field("richText", richText_);
  v.Op("SetText", this, &TextLabel::SetText);
}

std::vector<TextRun> TextLabel::ParseRichText(std::string_view text, const engine::Color& baseColor) {
  std::vector<TextRun> runs;
  std::vector<engine::Color> open;
  size_t plainStart = 0;
  size_t i = 0;
  auto current = [&] { return open.empty() ? baseColor : open.back(); };
  auto flushTo = [&](size_t end) { Append(runs, text.substr(plainStart, end - plainStart), current()); };
  // For `a<color=red>b</color>c` the flushes give a in the base colour, b in red and c in the base
  // colour again. `plainStart` marks the first character not yet flushed.
  while ((i = text.find('<', i)) != std::string_view::npos) {
    if (auto tag = OpeningTagAt(text, i)) {
      flushTo(i);
      // Tagged text fades with the label: the tag gives the colour, the base its alpha share.
      engine::Color color = tag->first;
      color.a *= baseColor.a;
      open.push_back(color);
      i += tag->second;
      plainStart = i;
    } else if (!open.empty() && text.substr(i, kClose.size()) == kClose) {
      flushTo(i);
      open.pop_back();
      i += kClose.size();
      plainStart = i;
    } else {
      // Not a tag, so the bracket stays in the pending plain text; without the step the search
      // would find it again forever.
      ++i;
    }
  }
  flushTo(text.size());
  return runs;
}

std::vector<TextRun> TextLabel::Runs() const {
  if (richText_) return ParseRichText(text_, Color());
  std::vector<TextRun> runs;
  Append(runs, text_, Color());
  return runs;
}

std::string TextLabel::DisplayedText() const {
  std::string out;
  for (const TextRun& run : Runs()) out += run.text;
  return out;
}

}  // namespace engine
