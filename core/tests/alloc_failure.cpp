// The replaced global operator new of the core test binary (see alloc_failure.h).
// Every unaligned form is replaced, all over malloc and free, so that no block
// is released by another allocator than the one that made it.
#include "alloc_failure.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool failing = false;

void *allocate(std::size_t n) {
    if (failing) return nullptr;
    return std::malloc(n == 0 ? 1 : n);
}

void *allocate_or_throw(std::size_t n) {
    void *p = allocate(n);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

void kt::set_failing_allocations(bool f) {
    failing = f;
}

void *operator new(std::size_t n) {
    return allocate_or_throw(n);
}
void *operator new[](std::size_t n) {
    return allocate_or_throw(n);
}
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    return allocate(n);
}
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept {
    return allocate(n);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
