#include "engine/app/Collation.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <unicode/ucol.h>

namespace engine::text {
namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The root collator, opened once; comparing through it keeps no state, so one serves every
// caller. Null when ICU cannot open it, in which case texts fall back to their byte order.
UCollator* RootCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = ucol_open("", &status);
    if (U_FAILURE(status)) {
      if (opened) ucol_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<UCollator, CollatorCloser>(opened);
  }();
  return collator.get();
}

int ByteCompare(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CollationCompare(std::string_view a, std::string_view b) {
  constexpr size_t kLongest = static_cast<size_t>(INT32_MAX);
  UCollator* collator = a.size() <= kLongest && b.size() <= kLongest ? RootCollator() : nullptr;
  if (collator) {
    UErrorCode status = U_ZERO_ERROR;
    // Ill-formed UTF-8 is compared as replacement characters rather than failing.
    UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                               static_cast<int32_t>(b.size()), &status);
    if (U_SUCCESS(status) && result != UCOL_EQUAL) return result == UCOL_LESS ? -1 : 1;
  }
  return ByteCompare(a, b);
}

bool CollationLess(std::string_view a, std::string_view b) { return CollationCompare(a, b) < 0; }

void CollationSort(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return CollationLess(a, b); });
}

}  // namespace engine::text
