/*
 * Replaces the global allocation operators with malloc and free, counting on the way; array forms
 * pass through the single-object one, so each is counted once.
 */
#include "platform/core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// One process-wide count: the replaced operator new below is process-wide by nature.
std::atomic<std::size_t> allocations{0};
}  // namespace

namespace zr {
std::size_t allocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace zr

void* operator new(std::size_t size) {
  // Relaxed order is enough: the count guards no other data.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
