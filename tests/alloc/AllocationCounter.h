#pragma once

#include <cstdint>

namespace pf::test {

/// Counts what the global operator new hands out on the thread that armed it, while armed.
/// The replacement lives in AllocationCounter.cpp and serves this test binary only. With
/// PINKFLIGHT_ALLOC_TRACE=N in the environment, the first N counted allocations print their
/// backtraces to the error stream.
class AllocationCounter {
  public:
    /// Starts counting from zero on this thread.
    static void arm();
    /// Stops counting and returns how many allocations were made since arm().
    static std::uint64_t disarm();
};

}  // namespace pf::test
