#include "support/GlCallCounter.h"

#include <cstring>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace benchsupport {
namespace {

long long calls = 0;
long long draws = 0;

// Each entry point's pointer (libepoxy keeps one writable pointer per GL function) is pointed
// at a wrapper that counts and calls the driver's own function, looked up beforehand: were
// the wrapper to call libepoxy's resolver instead, the resolver would overwrite the pointer.
template <class F, F* Slot>
struct Counted;

template <class R, class... A, R (**Slot)(A...)>
struct Counted<R (*)(A...), Slot> {
  static inline R (*driver)(A...) = nullptr;
  static inline bool draw = false;

  static R Call(A... args) {
    ++calls;
    if (draw) ++draws;
    return driver(args...);
  }

  static void Install(const char* name) {
    if (driver) return;
    driver = reinterpret_cast<R (*)(A...)>(eglGetProcAddress(name));
    if (!driver) return;
    draw = std::strncmp(name, "glDraw", 6) == 0;
    *Slot = &Call;
  }
};

}  // namespace

void CountGlCalls() {
#define RAGFLING_COUNT_GL(name) Counted<decltype(epoxy_##name), &epoxy_##name>::Install(#name);
#include "GlEntryPoints.inc"
#undef RAGFLING_COUNT_GL
}

long long GlCalls() { return calls; }
long long GlDraws() { return draws; }

}  // namespace benchsupport
