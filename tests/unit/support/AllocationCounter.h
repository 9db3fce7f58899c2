#pragma once

namespace ostrel::test
{

// Counts the heap allocations that the current thread makes while an instance lives.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long getCount() const noexcept;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;
};

} // namespace ostrel::test
