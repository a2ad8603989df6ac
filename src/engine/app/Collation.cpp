#include "engine/app/Collation.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <unicode/ucol.h>
#include <unicode/uvernum.h>

#include "engine/app/RuntimeLibrary.h"

namespace engine::text {
namespace {

// ICU is opened the first time texts are ordered rather than linked into the program: its
// libraries are among the largest the program would load and relocate at every start, and
// most runs never sort a text. Its calls carry the version in their names ("ucol_open_72"),
// which the headers' renaming macros spell; the stringizing goes through a second macro so
// that they expand first.
#define RAGFLING_ICU_NAME_OF(call) #call
#define RAGFLING_ICU_NAME(call) RAGFLING_ICU_NAME_OF(call)

struct IcuCalls {
  decltype(&::ucol_open) open = nullptr;
  decltype(&::ucol_close) close = nullptr;
  decltype(&::ucol_strcollUTF8) strcollUTF8 = nullptr;
};

// Null when the library or one of its calls is missing. Never closed: the collator lives in it.
const IcuCalls* Icu() {
  static const std::unique_ptr<IcuCalls> calls = []() -> std::unique_ptr<IcuCalls> {
    const std::string name = "libicui18n.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM);
    RuntimeLibrary lib;
    std::string error;
    if (!lib.Open(name, "libicu" + std::to_string(U_ICU_VERSION_MAJOR_NUM), error)) return nullptr;
    auto found = std::make_unique<IcuCalls>();
    lib.Resolve(RAGFLING_ICU_NAME(ucol_open), found->open);
    lib.Resolve(RAGFLING_ICU_NAME(ucol_close), found->close);
    lib.Resolve(RAGFLING_ICU_NAME(ucol_strcollUTF8), found->strcollUTF8);
    if (!lib.Missing().empty()) return nullptr;
    return found;
  }();
  return calls.get();
}

struct CollatorCloser {
  void operator()(UCollator* collator) const { Icu()->close(collator); }
};

// The root collator, opened once; comparing through it keeps no state, so one serves every
// caller. Null when ICU cannot open it, in which case texts fall back to their byte order.
UCollator* RootCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    const IcuCalls* icu = Icu();
    if (!icu) return std::unique_ptr<UCollator, CollatorCloser>();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = icu->open("", &status);
    if (U_FAILURE(status)) {
      if (opened) icu->close(opened);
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
    UCollationResult result = Icu()->strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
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
