#pragma once

namespace benchsupport {

/// Heap allocations made through the global operator new since the program started. Linking
/// this counter replaces the program's global new and delete; the benchmarks run on one thread.
long long Allocations();

}  // namespace benchsupport
