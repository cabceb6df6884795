#pragma once

#include <cstdint>

namespace Bench {

// Counts every heap allocation of the process: the benchmark executable replaces the global
// operator new and delete with counting versions.
class AllocationCounter {
public:
    static std::uint64_t Allocations();
    static std::uint64_t AllocatedBytes();
};

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCounter::Allocations()) {}
    std::uint64_t Count() const { return AllocationCounter::Allocations() - _start; }

private:
    std::uint64_t _start = 0;
};

} // namespace Bench
