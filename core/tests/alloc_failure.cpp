// The replaced global operator new of the core test binary (see alloc_failure.h).
#include "alloc_failure.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool failing = false;
} // namespace

void kt::set_failing_allocations(bool f) {
    failing = f;
}

void *operator new(std::size_t n) {
    if (failing) throw std::bad_alloc();
    void *p = std::malloc(n == 0 ? 1 : n);
    if (!p) throw std::bad_alloc();
    return p;
}

void operator delete(void *p) noexcept {
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
