// Memory exhaustion on demand: while a FailingAllocations object lives, every
// global operator new of its thread throws std::bad_alloc. The replacement
// behaves as the standard one otherwise, so the other tests are not disturbed.
#ifndef KELVO_TEST_ALLOC_FAILURE_H
#define KELVO_TEST_ALLOC_FAILURE_H

namespace kt {

void set_failing_allocations(bool failing);

struct FailingAllocations {
    FailingAllocations() { set_failing_allocations(true); }
    ~FailingAllocations() { set_failing_allocations(false); }
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
};

} // namespace kt

#endif
