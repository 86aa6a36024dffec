#include "common/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

#if !defined(__SANITIZE_ADDRESS__)
void noteAllocated(void* block) {
  if (!counting.load(std::memory_order_relaxed)) return;
  const auto size = static_cast<long long>(::malloc_usable_size(block));
  const long long now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
  long long seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

void noteFreed(void* block) {
  if (!block || !counting.load(std::memory_order_relaxed)) return;
  inUse.fetch_sub(static_cast<long long>(::malloc_usable_size(block)), std::memory_order_relaxed);
}
#endif

}  // namespace

namespace campus_bench {

void HeapPeak::start() {
  inUse.store(0);
  peak.store(0);
  counting.store(true);
}

long long HeapPeak::stop() {
  counting.store(false);
#if defined(__SANITIZE_ADDRESS__)
  return -1;
#else
  return peak.load();
#endif
}

}  // namespace campus_bench

#if !defined(__SANITIZE_ADDRESS__)
// The program's allocation functions: the array and nothrow forms of the standard library call
// these. Aligned forms keep their own (uncounted) pair.
void* operator new(std::size_t size) {
  void* block = std::malloc(size != 0 ? size : 1);
  if (!block) throw std::bad_alloc();
  noteAllocated(block);
  return block;
}

void operator delete(void* block) noexcept {
  noteFreed(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  noteFreed(block);
  std::free(block);
}
#endif
