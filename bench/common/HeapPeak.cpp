#include "common/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CAMPUS_HEAP_PEAK_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAMPUS_HEAP_PEAK_HOOKS 1
#endif
#endif

#if defined(CAMPUS_HEAP_PEAK_HOOKS)
// The sanitizer allocator's interface (not every compiler ships its header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* block);
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

void noteSize(long long size) {
  const long long now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
  long long seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

#if defined(CAMPUS_HEAP_PEAK_HOOKS)
// The allocator calls these around every malloc and free; a free hook runs while the block is
// still allocated, so its size can be asked for.
void onMalloc(const volatile void*, std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) noteSize(static_cast<long long>(size));
}

void onFree(const volatile void* block) {
  if (!block || !counting.load(std::memory_order_relaxed)) return;
  if (__sanitizer_get_ownership(block))
    inUse.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(block)), std::memory_order_relaxed);
}

void installHooks() {
  static const bool installed = [] {
    return __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
  }();
  (void)installed;
}
#else
void noteAllocated(void* block) {
  if (counting.load(std::memory_order_relaxed)) noteSize(static_cast<long long>(::malloc_usable_size(block)));
}

void noteFreed(void* block) {
  if (!block || !counting.load(std::memory_order_relaxed)) return;
  inUse.fetch_sub(static_cast<long long>(::malloc_usable_size(block)), std::memory_order_relaxed);
}
#endif

}  // namespace

namespace campus_bench {

void HeapPeak::start() {
#if defined(CAMPUS_HEAP_PEAK_HOOKS)
  installHooks();
#endif
  inUse.store(0);
  peak.store(0);
  counting.store(true);
}

long long HeapPeak::stop() {
  counting.store(false);
  return peak.load();
}

}  // namespace campus_bench

#if !defined(CAMPUS_HEAP_PEAK_HOOKS)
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
