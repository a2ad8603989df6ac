/*
 * Counts heap allocations by replacing the global new and delete with versions over malloc and
 * free; callers compare Allocations() before and after some work.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
long long allocations = 0;
}  // namespace

namespace benchsupport {
long long Allocations() { return allocations; }
}  // namespace benchsupport

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would pass for a failure, so zero asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  ++allocations;
  std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 40 bytes at 32 become 64.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
