#pragma once

#include <cstdint>

namespace pf::test {

/// Counts what the global operator new hands out on the thread that armed it, while armed.
/// The replacement lives in AllocationCounter.cpp and serves this test binary only. With
/// PINKFLIGHT_ALLOC_TRACE=N in the environment, the backtraces of the armed span's first 64
/// allocations are kept, and printHeld() prints them (N in all) to the error stream.
class AllocationCounter {
  public:
    /// Starts counting from zero on this thread.
    static void arm();
    /// Stops counting and returns how many allocations were made since arm().
    static std::uint64_t disarm();
    /// Prints the backtraces kept since the last arm(), under `frame`, while the N last.
    static void printHeld(std::uint64_t frame);
};

}  // namespace pf::test
