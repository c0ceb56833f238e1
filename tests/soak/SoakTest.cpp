#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/GameKey.h"
#include "engine/HeapInUse.h"
#include "progress/Missions.h"
#include "run/Autopilot.h"
#include "run/HitSequence.h"
#include "run/RunState.h"
#include "ui/GamePausedPopup.h"
#include "ui/MissionsPopup.h"
#include "ui/Popup.h"
#include "ui/SettingsPopup.h"
#include "ui/StorePopup.h"

namespace pf::test {
namespace {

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

/// The balance as the flows of orbs show themselves, each seen apart from the balance: the
/// runs' own counts of what they collected, the missions' reward lines and the revives bought
/// in the log, and the prices the store's confirmations asked (the autopilot's shopper reads
/// those).
class Ledger {
  public:
    explicit Ledger(double start) : _start(start) {}

    /// Called after every frame with the current state.
    void watch(const State* state) {
        const auto* run = dynamic_cast<const RunState*>(state);
        const double orbs = run != nullptr ? run->thisGameOrbs() : 0.0;
        // A new run, or a replay in the same one, starts its count again: bank the last.
        if (run != _run || orbs < _runOrbs) {
            _earned += _runOrbs;
            _runOrbs = 0.0;
        }
        _run = run;
        _runOrbs = orbs;
    }
    /// Reads the log lines from the last one read on; `log` may only grow until forget().
    void read(const std::vector<std::string>& log) {
        static const std::string kReward = "COMPLETED, REWARD ";
        static const std::string kRevive = "REVIVE BOUGHT FOR ";
        for (; _logRead < log.size(); ++_logRead) {
            const std::string& line = log[_logRead];
            if (const std::size_t at = line.find(kReward); at != std::string::npos) {
                _rewards += std::strtod(line.c_str() + at + kReward.size(), nullptr);
                ++_completions;
            } else if (line.find(kRevive) != std::string::npos) {
                ++_revives;
            }
        }
    }
    /// The log is about to be cleared.
    void forget() { _logRead = 0; }

    [[nodiscard]] double expected(double spent) const {
        return _start + _earned + _runOrbs + _rewards - _revives * HitSequence::REVIVE_COST - spent;
    }
    [[nodiscard]] std::string account(double spent) const {
        std::ostringstream out;
        out << _start << " at the start + " << _earned + _runOrbs << " collected + " << _rewards
            << " rewards of " << _completions << " missions - " << _revives << " revives - "
            << spent << " spent in the store";
        return out.str();
    }
    [[nodiscard]] int revives() const { return _revives; }
    [[nodiscard]] int completions() const { return _completions; }

  private:
    double _start;
    double _earned = 0.0;
    double _rewards = 0.0;
    int _revives = 0;
    int _completions = 0;
    const RunState* _run = nullptr;
    double _runOrbs = 0.0;
    std::size_t _logRead = 0;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " for " << c.frames << " frames";
}

class SoakTest : public GameFixture, public ::testing::WithParamInterface<SoakCase> {
  protected:
    /// Frames between two interruptions a person makes while the autopilot plays.
    static constexpr int kInterruptEvery = 3001;

    /// What a person does now and then besides flying: the back key in whatever state the
    /// game is (it pauses a flight), and then, on the pause panel, one of: resume with Enter;
    /// the missions popup over it, closed with the back key, then resume; the app sent to
    /// the background and back, then resume; home from the pause panel.
    void interrupt(int frame, Autopilot& pilot) {
        if (frame % kInterruptEvery != 0) {
            return;
        }
        pilot.handsOff(true);
        struct Back {
            Autopilot& pilot;
            ~Back() { pilot.handsOff(false); }
        } back{pilot};
        harness->backKey();
        harness->frames(60);
        const nlohmann::json d = dump();
        if (d["popupsOnStage"] != nlohmann::json::array({"gamePausedPopup"}) ||
            d["gamePausedPopup"]["mode"] != "paused") {
            return;  // the back key closed a popup, or did nothing where nothing flies
        }
        ++_pauses;
        const nlohmann::json& panel = d["gamePausedPopup"];
        switch (_pauses % 4) {
            case 0:
                break;
            case 1: {
                const nlohmann::json& row = panel["missions"][0];
                harness->tap(panel["panelX"].get<float>() + row["x"].get<float>() + 12.0f,
                             panel["panelY"].get<float>() + row["y"].get<float>() + 12.0f);
                harness->frames(60);
                harness->backKey();  // closes the missions popup, the pause panel stays
                harness->frames(60);
                break;
            }
            case 2:
                harness->deactivate();
                harness->frames(30);
                harness->activate();
                harness->frames(30);
                break;
            case 3: {
                const nlohmann::json& home = panel["btn1"];
                harness->tap(panel["panelX"].get<float>() + home["x"].get<float>() + 10.0f,
                             panel["panelY"].get<float>() + home["y"].get<float>() + 10.0f);
                ++_homesFromPause;
                return;
            }
        }
        settleThePause();
    }
    /// Resumes a pause the interruption left, with the keyboard's Enter.
    void settleThePause() {
        const nlohmann::json d = dump();
        if (d.contains("gamePausedPopup") && d["gamePausedPopup"]["mode"] == "paused" &&
            d["gamePausedPopup"]["open"] == true) {
            harness->key(GameKey::Enter, true);
            harness->frames(1);
            harness->key(GameKey::Enter, false);
            ++_resumes;
        }
    }
    /// What must hold of the record after every game.
    static void checkRecord(int frame) {
        const UserDataManager& record = UserDataManager::getInstance();
        ASSERT_TRUE(std::isfinite(record.boobsCollected)) << "frame " << frame;
        ASSERT_GE(record.boobsCollected, 0.0) << "frame " << frame;
        for (int m = 0; m < Missions::COUNT; ++m) {
            const int stage = Missions::stage(m);
            ASSERT_GE(stage, 0) << "mission " << m + 1 << ", frame " << frame;
            ASSERT_LT(static_cast<std::size_t>(stage), Missions::LADDERS[m].count)
                << "mission " << m + 1 << ", frame " << frame;
            ASSERT_LT(Missions::progress(m), Missions::currentStage(m).target)
                << "mission " << m + 1 << " past its target, frame " << frame;
        }
        int selected = 0;
        for (const auto& [id, v] : record.bgsData) {
            selected += v == 2.0 ? 1 : 0;
        }
        ASSERT_EQ(selected, 1) << "one background selected, frame " << frame;
    }

    /// A run flying, under no popup.
    bool inFlight() const {
        const State* s = harness->engine().state();
        if (s == nullptr || s->stateName().rfind("Gameplay", 0) != 0 ||
            !harness->engine().playing()) {
            return false;
        }
        for (const auto& panel : {std::static_pointer_cast<PanelPopup>(main->popup),
                                  std::static_pointer_cast<PanelPopup>(main->gamePausedPopup),
                                  std::static_pointer_cast<PanelPopup>(main->missionsPopup),
                                  std::static_pointer_cast<PanelPopup>(main->storePopup),
                                  std::static_pointer_cast<PanelPopup>(main->settingsPopup)}) {
            if (panel && panel->isOpen()) {
                return false;
            }
        }
        return true;
    }

    int _pauses = 0;
    int _resumes = 0;
    int _homesFromPause = 0;
};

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
    std::uint64_t gamesChecked = 0;
    Ledger ledger(UserDataManager::getInstance().boobsCollected);
    for (int frame = 1; frame <= c.frames; ++frame) {
        harness->frames(1);
        interrupt(frame, pilot);
        ledger.watch(harness->engine().state());
        ledger.read(log);
        if (pilot.games() != gamesChecked) {
            gamesChecked = pilot.games();
            checkRecord(frame);
            // At a game's end no purchase is on its way (the store is far).
            const double balance = UserDataManager::getInstance().boobsCollected;
            const double spent = pilot.shopper().spent();
            ASSERT_NEAR(balance, ledger.expected(spent), 1e-6 * std::max(1.0, std::abs(balance)))
                << "frame " << frame << ": the balance is not " << ledger.account(spent);
        }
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
        // The fixture keeps every log line; the ledger has read them, and they would grow the
        // heap.
        ledger.forget();
        log.clear();
        log.shrink_to_fit();
        // Read before the checks below, which allocate; and only in flight, with no panel
        // up: the heap holds some hundreds of kilobytes more on some screens than on others,
        // and the interruptions change which screens the readings fall on.
        if (inFlight() && (!heap.empty() || (frame >= kWarmUp && pilot.games() >= 1))) {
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
    std::printf("pauses %d, resumed %d, home from the pause panel %d, store visits %llu\n", _pauses,
                _resumes, _homesFromPause,
                static_cast<unsigned long long>(pilot.shopper().visits()));
    EXPECT_GE(_pauses, 1) << "the back key never paused a flight";
    std::printf("balance %.2f: %s\n", UserDataManager::getInstance().boobsCollected,
                ledger.account(pilot.shopper().spent()).c_str());
    EXPECT_GE(ledger.revives(), 1) << "no revive was bought: the balance check misses them";
    EXPECT_GE(ledger.completions(), 1) << "no mission was completed: the check misses rewards";
    EXPECT_GT(pilot.shopper().spent(), 0.0) << "nothing was bought: the check misses the store";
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
