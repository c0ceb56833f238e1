#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "AllocationCounter.h"
#include "engine/Signal.h"
#include "run/Autopilot.h"
#include "run/RunState.h"

namespace pf::test {
namespace {

/// The autopilot flies the whole game (hits, fights and replays between flights); only the
/// frames of steady flight are counted: the run flying before and after the frame, past the
/// warm-up of its screen, and no pool of the formations grown in the frame. The pilot stands
/// for the player: it looks between the frames, outside the count, so its own bookkeeping is
/// not the game's (the touches it makes are delivered at once, and go uncounted with it).
class SteadyFlightTest : public GameFixture {
  protected:
    /// Flying frames of one run screen before its frames count: the first formations of
    /// every kind have come and gone, and the lists have reached their sizes.
    static constexpr int kWarmUp = 1200;
    /// Engine frames played in all.
    static constexpr int kFrames = 24000;
    /// What steady flight may still allocate. The aim is nothing; left today are the rocket
    /// salvos' warning lines (made anew for each salvo), the tweens built from lists made at
    /// their call, and a few first uses of a picture. These bounds keep what has been
    /// won: a frame that allocates every time, or a new source in a common path, crosses
    /// them. Lower them as the remaining sources go.
    static constexpr double kMostAllocatingShare = 0.015;
    static constexpr std::uint64_t kMostInAFrame = 60;

    RunState* run() { return dynamic_cast<RunState*>(harness->engine().state()); }
    bool flying(const RunState* r) {
        return r != nullptr && r->gameStarted() && harness->engine().playing();
    }

    struct Allocating {
        std::uint64_t frame;
        std::uint64_t allocations;
    };
};

TEST_F(SteadyFlightTest, SteadyFlightAllocatesInFewFramesAndLittleInAny) {
    start();
    Engine& engine = harness->engine();
    Autopilot pilot(engine, false);
    const RunState* screen = nullptr;
    int flown = 0;  // flying frames of the current run screen
    std::uint64_t counted = 0;
    std::uint64_t most = 0;
    std::vector<Allocating> allocating;
    for (int i = 0; i < kFrames; ++i) {
        RunState* r = run();
        if (r != screen) {
            screen = r;
            flown = 0;
        }
        if (!flying(r) || ++flown <= kWarmUp) {
            harness->frames(1);
            pilot.look();
            continue;
        }
        const std::size_t pooled = r->pooledObjects();
        AllocationCounter::arm();
        harness->frames(1);
        const std::uint64_t n = AllocationCounter::disarm();
        pilot.look();
        if (run() != r || !flying(r) || r->pooledObjects() != pooled) {
            continue;
        }
        ++counted;
        most = std::max(most, n);
        if (n > 0) {
            allocating.push_back({engine.frame(), n});
        }
    }
    // A flight long enough to mean something, and more than one run screen's worth.
    EXPECT_GT(counted, 10000u);
    EXPECT_GT(pilot.hits(), 0u);
    std::ostringstream where;
    for (std::size_t i = 0; i < std::min<std::size_t>(allocating.size(), 20); ++i) {
        where << " frame " << allocating[i].frame << ": " << allocating[i].allocations << ";";
    }
    const std::string found = std::to_string(allocating.size()) + " of " + std::to_string(counted) +
                              " steady frames allocated, at most " + std::to_string(most) +
                              " times; the first:" + where.str() +
                              " (PINKFLIGHT_ALLOC_TRACE=N prints where the first N come from)";
    EXPECT_LE(static_cast<double>(allocating.size()),
              kMostAllocatingShare * static_cast<double>(counted))
        << found;
    EXPECT_LE(most, kMostInAFrame) << found;
    RecordProperty("steady_frames", static_cast<int>(counted));
    RecordProperty("allocating_frames", static_cast<int>(allocating.size()));
    RecordProperty("most_in_a_frame", static_cast<int>(most));
}

TEST(SignalAllocationTest, NotifyingAllocatesNothing) {
    Signal<int> s;
    int sum = 0;
    Signal<int>::Id last = 0;
    for (int i = 0; i < 8; ++i) {
        last = s.add([&sum](int v) { sum += v; });
    }
    s.remove(last);
    s.notify(1);  // any first-use cost is paid here
    AllocationCounter::arm();
    for (int i = 0; i < 100; ++i) {
        s.notify(1);
    }
    EXPECT_EQ(AllocationCounter::disarm(), 0u);
    EXPECT_EQ(sum, 707);
}

}  // namespace
}  // namespace pf::test
