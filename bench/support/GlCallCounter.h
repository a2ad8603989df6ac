#pragma once

namespace benchsupport {

/// Counts the program's OpenGL calls from here on: every GL entry point the renderer's own
/// sources name (the list is gathered from them when the benchmarks are configured) is routed
/// through a counter. Call once, with a context current.
void CountGlCalls();

/// GL calls since `CountGlCalls`, and the draw calls among them.
long long GlCalls();
long long GlDraws();

}  // namespace benchsupport
