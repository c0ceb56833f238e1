#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "run/Autopilot.h"

namespace pf::test {
namespace {

/// Bytes the process has allocated and not freed, whoever allocated them (the game, SDL,
/// Box2D): glibc's arenas and its mmapped chunks, or AddressSanitizer's allocator when that
/// replaces glibc's.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

struct SoakCase {
    int width;
    int height;
    int frames;
    unsigned games;     ///< whole games the autopilot plays at least in that time
    std::size_t theme;  ///< index in kThemes of the background flown first
};

/// The backgrounds the soak flies in turn, the next one each time the home screen shows (the
/// autopilot goes home every few games); each case starts at its own.
const char* const kThemes[] = {"bg_normal", "bg_island", "bg_stage"};

/// Selects `bg` in the record, as the store's backgrounds tab would.
void selectBackground(const std::string& bg) {
    UserDataManager& record = UserDataManager::getInstance();
    for (const char* id : kThemes) {
        record.bgsData[id] = 1;
    }
    record.bgsData[bg] = 2;
    record.selectedBg = bg;
}

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " for " << c.frames << " frames";
}

class SoakTest : public GameFixture, public ::testing::WithParamInterface<SoakCase> {};

/// Frames at least before the heap is first read; the first game must be over as well (its
/// game-over panel and fight keep what they made for the next ones).
constexpr int kWarmUp = 3600;
/// Frames between two readings of the heap.
constexpr int kSample = 600;
/// Readings whose lowest is compared: the first ones after the warm-up and the last ones.
/// Between two readings the heap moves by tens of kilobytes with what is on screen; its
/// floor stays within a few.
constexpr std::size_t kWindow = 6;
/// Growth of the heap's floor allowed from the start of the readings to their end. A leak
/// of 8 bytes a frame passes it within 16,400 frames.
constexpr std::size_t kSlack = 128 * 1024;

// Game time on the virtual clock with the autopilot at the controls.
TEST_P(SoakTest, PlayKeepsPoolsBoundedTheHeapFlatAndTheStoreValid) {
    const SoakCase c = GetParam();
    start(nullptr, nullptr, c.width, c.height);
    Autopilot pilot(harness->engine());
    std::size_t theme = c.theme;
    selectBackground(kThemes[theme]);
    std::set<std::string> flown;
    bool home = true;
    std::vector<std::pair<int, std::size_t>> heap;  // frame, bytes in use
    std::size_t maxNotes = 0;
    std::size_t maxObjects = 0;
    for (int frame = 1; frame <= c.frames; ++frame) {
        harness->frames(1);
        if (const State* s = harness->engine().state()) {
            const bool nowHome = s->stateName() == "HomePageState";
            if (nowHome && !home) {
                theme = (theme + 1) % std::size(kThemes);
                selectBackground(kThemes[theme]);
            }
            if (!nowHome) {
                flown.insert(s->stateName());
            }
            home = nowHome;
        }
        if (frame % kSample != 0) {
            continue;
        }
        // The fixture keeps every log line; the soak reads none, and they would grow the heap.
        log.clear();
        log.shrink_to_fit();
        // Read before the checks below, which allocate.
        if (!heap.empty() || (frame >= kWarmUp && pilot.games() >= 1)) {
            // The renderer's store of turned pictures is bounded but fills slowly, as rare
            // turns of the tumbling hero come up: it is not a leak.
            heap.emplace_back(frame, heapInUse() - harness->engine().keptPictureBytes());
        }
        const auto d = dump();
        ASSERT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];
        if (d.contains("stateData") && d["stateData"].contains("musicNotes")) {
            maxNotes =
                std::max<std::size_t>(maxNotes, d["stateData"]["musicNotes"].get<std::size_t>());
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
    EXPECT_LE(maxNotes, 200u);
    EXPECT_LT(maxObjects, 2000u) << "scene objects keep piling up";
    EXPECT_GT(pilot.presses(), 100u);
    EXPECT_GE(pilot.games(), c.games) << "whole runs: flight, fight, game over, replay";
    // Every fifth game the autopilot goes home and through the store.
    EXPECT_GE(pilot.shopper().visits(), c.games / 5) << "visits to the store";
    std::string themes;
    for (const auto& t : flown) {
        themes += " " + t;
    }
    std::printf("run states flown:%s\n", themes.c_str());

    ASSERT_GE(heap.size(), 4 * kWindow) << "too few readings of the heap after the warm-up";
    const auto floorOf = [](auto first, auto last) {
        return std::min_element(first, last,
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->second;
    };
    const std::size_t early = floorOf(heap.begin(), heap.begin() + kWindow);
    const std::size_t late = floorOf(heap.end() - kWindow, heap.end());
    std::ostringstream readings;
    for (std::size_t i = 0; i < heap.size(); i += heap.size() / 12) {
        readings << ' ' << heap[i].first << ':' << heap[i].second;
    }
    std::printf("heap floor: %zu bytes early, %zu bytes late\n", early, late);
    EXPECT_LE(late, early + kSlack)
        << "the heap in use grew from " << early << " bytes (frames " << heap.front().first << "-"
        << heap[kWindow - 1].first << ") to " << late << " bytes (frames "
        << heap[heap.size() - kWindow].first << "-" << c.frames << "); frame:bytes"
        << readings.str();
}

INSTANTIATE_TEST_SUITE_P(Scales, SoakTest,
                         ::testing::Values(SoakCase{480, 320, 216000, 6, 0},
                                           SoakCase{960, 640, 54000, 3, 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pf::test
