/*
 * Tallies allocations per thread, through the sanitizer's hook in address-sanitizer builds and
 * through a replaced global `new` in others. A counter remembers the thread's total at its
 * construction and reports the difference, so several can overlap without a reset.
 */
#include "Support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t s_allocations = 0;
}

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer keeps its own `new`, with its checks, and reports each allocation here.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++s_allocations;
}

#else

void* operator new(std::size_t size) {
    ++s_allocations;
    // `malloc(0)` may return null, which would pass for exhausted memory here, so an empty request
    // asks for one byte.
    if (void* const memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif

namespace Nalvo::Testing {

AllocationCounter::AllocationCounter() : m_countAtStart(s_allocations) {}

std::size_t AllocationCounter::Count() const {
    return s_allocations - m_countAtStart;
}

}  // namespace Nalvo::Testing
