#include "engine/app/Collation.h"

#include <algorithm>

#include <emscripten.h>

namespace engine::text {
namespace {

// In a browser the culture-aware order comes from the browser's own collator rather than
// from a copy of ICU's data in the page: the root order (no locale's tailoring), every
// difference counting, punctuation included. -2 when the browser has no Intl.Collator.
EM_JS(int, BrowserCollate, (const char* a, int aLength, const char* b, int bLength), {
  if (!Module.rootCollator) {
    if (typeof Intl === "undefined" || !Intl.Collator) return -2;
    Module.rootCollator = new Intl.Collator("und", {usage: "sort", sensitivity: "variant", ignorePunctuation: false});
  }
  // Ill-formed UTF-8 reads as replacement characters, as the native side compares it.
  const decode = (p, n) => new TextDecoder("utf-8").decode(HEAPU8.subarray(p, p + n));
  const c = Module.rootCollator.compare(decode(a, aLength), decode(b, bLength));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
});

int ByteCompare(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CollationCompare(std::string_view a, std::string_view b) {
  int c = BrowserCollate(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
  // Texts the collator holds equal are ordered by their bytes, so the order stays total.
  if (c == -1 || c == 1) return c;
  return ByteCompare(a, b);
}

bool CollationLess(std::string_view a, std::string_view b) { return CollationCompare(a, b) < 0; }

void CollationSort(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return CollationLess(a, b); });
}

}  // namespace engine::text
