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
/// warm-up of its screen, nothing made that lasts (no pool of the formations grown, no
/// picture turned for the first time at some angle and kept by the renderer), and no event
/// told in the log (a mission's stage reached builds its banner and its line). The pilot
/// stands for the player: it looks between the frames, outside the count, so its own
/// bookkeeping is not the game's (the touches it makes are delivered at once, and go
/// uncounted with it).
/// The whole game flies in the default theme. The island and the stage fly their scenery
/// over the same run: their flights hold the formations, which are alike in every theme, so
/// the pilot flies one endless run, and are not drawn, since the drawing is alike as well and
/// the software renderer's stretching of the stage's hall would make them last minutes.
struct FlownTheme {
    const char* bg;
    bool wholeGame;
};

void PrintTo(const FlownTheme& t, std::ostream* os) {
    *os << t.bg;
}

class SteadyFlightTest : public GameFixture, public ::testing::WithParamInterface<FlownTheme> {
  protected:
    /// Flying frames of one run screen before its frames count: the first formations of
    /// every kind have come and gone, and the lists have reached their sizes.
    static constexpr int kWarmUp = 1200;
    /// Engine frames played in all.
    static constexpr int kFrames = 24000;

    RunState* run() { return dynamic_cast<RunState*>(harness->engine().state()); }
    bool flying(const RunState* r) {
        return r != nullptr && r->gameStarted() && harness->engine().playing();
    }

    struct Allocating {
        std::uint64_t frame;
        std::uint64_t allocations;
    };
};

TEST_P(SteadyFlightTest, SteadyFlightAllocatesNothing) {
    const FlownTheme& theme = GetParam();
    nlohmann::json store = nullptr;  // the default theme on a new player's record
    if (std::string(theme.bg) != "bg_normal") {
        store = {{"selectedBg", theme.bg}, {"bgsData", {{"bg_normal", 1}, {theme.bg, 2}}}};
    }
    start(store);
    Engine& engine = harness->engine();
    engine.setDrawing(theme.wholeGame);
    Autopilot pilot(engine, false);
    const RunState* screen = nullptr;
    int flown = 0;  // flying frames of the current run screen
    std::uint64_t counted = 0;
    std::uint64_t told = 0;  // flying frames past the warm-up left out for a log line
    std::vector<Allocating> allocating;
    for (int i = 0; i < kFrames; ++i) {
        RunState* r = run();
        if (r != screen) {
            screen = r;
            flown = 0;
            if (r != nullptr && !theme.wholeGame) {
                r->holdFormations(true);
            }
        }
        if (!flying(r) || ++flown <= kWarmUp) {
            harness->frames(1);
            pilot.look();
            continue;
        }
        const std::size_t pooled = r->pooledObjects();
        const std::size_t kept = engine.keptPictureBytes();
        const std::size_t lines = log.size();
        AllocationCounter::arm();
        harness->frames(1);
        const std::uint64_t n = AllocationCounter::disarm();
        pilot.look();
        if (run() != r || !flying(r) || r->pooledObjects() != pooled ||
            engine.keptPictureBytes() != kept) {
            continue;
        }
        if (log.size() != lines) {
            ++told;
            continue;
        }
        ++counted;
        if (n > 0) {
            allocating.push_back({engine.frame(), n});
            AllocationCounter::printHeld(engine.frame());
        }
    }
    // A flight long enough to mean something, and more than one run screen's worth; events
    // stay rare (a flood of warnings in flight would be a fault of its own).
    EXPECT_GT(counted, 10000u);
    if (theme.wholeGame) {
        EXPECT_GT(pilot.hits(), 0u);
    }
    EXPECT_LT(told, counted / 100) << told << " flying frames wrote to the log";
    std::ostringstream where;
    std::uint64_t most = 0;
    for (const Allocating& a : allocating) {
        most = std::max(most, a.allocations);
        if (where.tellp() < 400) {
            where << " frame " << a.frame << ": " << a.allocations << ";";
        }
    }
    EXPECT_TRUE(allocating.empty())
        << allocating.size() << " of " << counted << " steady frames allocated, at most " << most
        << " times:" << where.str()
        << " (PINKFLIGHT_ALLOC_TRACE=N prints where the first N come from)";
    RecordProperty("steady_frames", static_cast<int>(counted));
    RecordProperty("allocating_frames", static_cast<int>(allocating.size()));
}

INSTANTIATE_TEST_SUITE_P(Themes, SteadyFlightTest,
                         ::testing::Values(FlownTheme{"bg_normal", true},
                                           FlownTheme{"bg_island", false},
                                           FlownTheme{"bg_stage", false}),
                         [](const auto& info) { return std::string(info.param.bg); });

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
