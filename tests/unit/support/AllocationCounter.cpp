#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;
} // namespace

// The test program's global allocation functions, so that a test can prove a code path stays off the heap.
void* operator new (std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;

    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}

// The no-throw form too (the standard library's sort buffers use it). Under the address sanitiser,
// the runtime's own no-throw new would pair with the delete below, which frees with free(): a
// mismatch the sanitiser stops on.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (countingAllocations)
        ++allocationCount;

    return std::malloc (size == 0 ? 1 : size);
}

void operator delete (void* memory) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, const std::nothrow_t&) noexcept
{
    std::free (memory);
}

namespace ostrel::test
{

AllocationCounter::AllocationCounter()
{
    allocationCount = 0;
    countingAllocations = true;
}

AllocationCounter::~AllocationCounter()
{
    countingAllocations = false;
}

long AllocationCounter::getCount() const noexcept
{
    return allocationCount;
}

} // namespace ostrel::test
