#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "../game/GameFixture.h"
#include "run/Autopilot.h"

namespace pf::test {
namespace {

/// Resident memory of this process in bytes (Linux).
long residentBytes() {
    long pages = 0;
    long resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
        resident = 0;
    }
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

using SoakTest = GameFixture;

// One hour of game time on the virtual clock with the autopilot at the controls.
TEST_F(SoakTest, AnHourOfPlayKeepsPoolsBoundedMemoryFlatAndTheStoreValid) {
    start(nullptr, nullptr, 480, 320);
    Autopilot pilot(harness->engine());
    constexpr int kFrames = 216000;
    constexpr int kTenMinutes = 36000;
    long afterTenMinutes = 0;
    std::size_t maxNotes = 0;
    std::size_t maxObjects = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        harness->frames(1);
        if (frame % 600 == 0) {
            const auto d = dump();
            ASSERT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];
            if (d.contains("stateData") && d["stateData"].contains("musicNotes")) {
                maxNotes = std::max<std::size_t>(maxNotes,
                                                 d["stateData"]["musicNotes"].get<std::size_t>());
            }
            if (State* s = harness->engine().state()) {
                maxObjects = std::max(maxObjects, s->objects().size());
            }
            // Whatever has been saved so far still reads back.
            const auto file = harness->storeDir() / "QF-Vornhalt.json";
            if (std::filesystem::exists(file)) {
                std::ifstream in(file);
                ASSERT_FALSE(nlohmann::json::parse(in, nullptr, false).is_discarded())
                    << "frame " << frame;
            }
        }
        if (frame == kTenMinutes) {
            afterTenMinutes = residentBytes();
        }
    }
    EXPECT_LE(maxNotes, 200u);
    EXPECT_LT(maxObjects, 2000u) << "scene objects keep piling up";
    const long end = residentBytes();
    EXPECT_LE(end - afterTenMinutes, 1L << 20)
        << "resident memory grew by " << (end - afterTenMinutes) << " bytes";
    EXPECT_GT(pilot.presses(), 100u);
    EXPECT_GT(pilot.games(), 5u) << "whole runs: flight, fight, game over, replay";
}

}  // namespace
}  // namespace pf::test
