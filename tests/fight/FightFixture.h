#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "progress/Missions.h"
#include "progress/UserDataManager.h"
#include "run/EndGameFight.h"
#include "run/IGamePlayState.h"
#include "services/Advertising.h"
#include "services/UnsupportedGameServices.h"

namespace pf::test {

/// The run that owns the panel, reduced to a record of what the panel asked of it and when
/// (game-clock ms).
class FakeRun : public IGamePlayState {
  public:
    struct Call {
        std::string name;
        double ms;
    };

    explicit FakeRun(const Clock& clock) : _clock(clock) {}

    void boobDeadAnimCompleted(Boob&) override { note("boobDeadAnimCompleted"); }
    void goBackToHome() override { note("goBackToHome"); }
    void startNewGame() override {
        note("startNewGame");
        if (onStartNewGame) {
            onStartNewGame();
        }
    }
    void hideGameState() override { note("hideGameState"); }
    void showMissionCompleted(int mission) override {
        note("showMissionCompleted " + std::to_string(mission));
    }
    void rescale() override { note("rescale"); }
    void pauseIfRunning() override { note("pauseIfRunning"); }
    void keyHold(bool down) override { note(down ? "keyHold down" : "keyHold up"); }
    void enterPressed() override { note("enterPressed"); }

    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            out.push_back(c.name);
        }
        return out;
    }

    std::vector<Call> calls;
    /// What a real run does on a new game: here the test starts the next fight.
    std::function<void()> onStartNewGame;

  private:
    void note(const std::string& name) { calls.push_back(Call{name, _clock.now()}); }
    const Clock& _clock;
};

/// A host without the application root: the panels it would show and the scores it would
/// submit go nowhere, and no advertisement is ever due.
class BareHost : public RunHost {
  public:
    [[nodiscard]] float availableHeight() const override { return Assets::realBaseHeight; }
    void showPausePanel(double, double, PauseActions) override {}
    void showGameOverPanel(double, double, int, std::function<void()>,
                           std::function<void()>) override {}
    void submitScore(double, Leaderboard) override {}
    bool fightFinished() override { return false; }
    void showInterstitial() override {}
    void goHome() override {}
};

/// Advertising that is there, with an interstitial always ready: a count of interstitials.
/// The banner's height is set on the root by startGame().
class CountingAdvertising : public Advertising {
  public:
    explicit CountingAdvertising(int& interstitials) : _interstitials(interstitials) {}
    [[nodiscard]] bool supported() const override { return true; }
    [[nodiscard]] bool interstitialReady() const override { return true; }
    void showInterstitial() override {
        ++_interstitials;
        if (_notices.presented) {
            _notices.presented();
        }
        if (_notices.dismissed) {
            _notices.dismissed();
        }
    }

  private:
    int& _interstitials;
};

/// One fight panel on a headless engine with the generated assets, its owning run faked.
///
/// startBare(): engine, assets and a fresh record only. No sound is registered there, so
/// every sound the panel plays leaves a warning naming it: `sounds` lists them with the
/// game time they were asked for. startGame(): the whole application root as the game
/// builds it (sounds registered, popups, the record loaded from the harness's store), with
/// advertising that counts interstitials.
class FightFixture : public ::testing::Test {
  protected:
    struct SoundEvent {
        std::string id;
        double ms;
    };

    void SetUp() override {
        Assets::realBaseWidth = 480.0f;
        Assets::realBaseHeight = 320.0f;
        Main::gameplaysCount = 0;
        UserDataManager::resetInstance();
        _previousSink = Log::setSink([this](LogLevel level, const std::string& line) {
            log.push_back(line);
            const std::string prefix = "Sound \"";
            const std::string suffix = "\" is not registered";
            if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + suffix.size() &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                const std::string id =
                    line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
                sounds.push_back(SoundEvent{id, h ? h->engine().clock().now() : 0.0});
            } else if (level != LogLevel::Info) {
                warnings.push_back(line);
            }
        });
    }

    void TearDown() override {
        if (h) {
            EXPECT_TRUE(h->engine().assets().missingNames().empty());
        }
        fight.reset();
        holder.reset();
        main.reset();
        run.reset();
        h.reset();
        Missions::setCompletionNotice(nullptr);
        Main::gameplaysCount = 0;
        UserDataManager::resetInstance();
        Assets::assets = nullptr;
        Log::setSink(_previousSink);
    }

    void startBare() {
        h = std::make_unique<Harness>(PINKFLIGHT_ASSET_ROOT);
        ASSERT_TRUE(h->started());
        ASSERT_EQ(h->engine().loadAssets().failures, 0);
        Assets::assets = &h->engine().assets();
        UserDataManager::getInstance().setStoreDir(h->storeDir());
        makeFight();
    }

    void startGame(int banner = 0) {
        h = std::make_unique<Harness>(PINKFLIGHT_ASSET_ROOT);
        ASSERT_TRUE(h->started());
        main = std::make_unique<Main>(h->engine(), std::make_unique<UnsupportedGameServices>(),
                                      std::make_unique<CountingAdvertising>(interstitials),
                                      ServiceSettings{});
        main->start();
        h->frames(1);  // the start-up runs once the loading picture has shown
        h->ms(400);
        main->bannerHeight = banner;
        ASSERT_TRUE(UserDataManager::getInstance().isLoaded);
        makeFight();
    }

    /// The panel in a holder scaled like the run, on top of the stage.
    void makeFight() {
        run = std::make_unique<FakeRun>(h->engine().clock());
        FakeRun* r = run.get();
        RunHost& host = main ? static_cast<RunHost&>(*main) : bareHost;
        fight = std::make_shared<EndGameFight>(
            h->engine(), host,
            FightActions{[r] { r->goBackToHome(); }, [r] { r->hideGameState(); },
                         [r] { r->startNewGame(); }});
        holder = std::make_shared<Container>();
        const float banner = main ? static_cast<float>(main->bannerHeight) : 0.0f;
        holder->scaleX = holder->scaleY = (Assets::realBaseHeight - banner) / 320.0f;
        holder->addChild(fight);
        h->engine().stage().addChild(holder);
    }

    /// reset() and start() as the run does after its fade-in.
    void begin(double score = 25.5, double distance = 120.5,
               std::uint32_t color = EndGameFight::DEFAULT_TIME_COLOR) {
        fight->reset(score, distance, color);
        fight->start();
        h->ms(20);
    }

    nlohmann::json state() const {
        nlohmann::json j;
        fight->dump(j);
        return j;
    }

    /// Stage point at the centre of the hit area where it is now.
    Point hitAreaCentre() const {
        const nlohmann::json s = state();
        return fight->localToGlobal(
            {s["hitArea"]["x"].get<float>() + 20.0f, s["hitArea"]["y"].get<float>() + 16.5f});
    }
    /// A tap on the cell: finger down and up one frame later.
    void tapCell() {
        const Point p = hitAreaCentre();
        h->tap(p.x, p.y);
    }
    /// Taps the cell, then lets `gapFrames` more frames pass, for `ms` of game time.
    int tapFor(double ms, int gapFrames) {
        const double end = h->engine().clock().now() + ms;
        int taps = 0;
        while (h->engine().clock().now() < end) {
            tapCell();
            ++taps;
            h->frames(gapFrames);
        }
        return taps;
    }
    /// Until the countdown shows "00:00".
    void waitForTimeUp() {
        for (int i = 0; i < 12 * 60 && state()["phase"] != 2; ++i) {
            h->frames(1);
        }
        ASSERT_EQ(state()["phase"], 2);
    }
    /// A seed for the engine's generator whose first draw is below (Brelm strikes first) or
    /// not below (Gorsk throws first) one half.
    void seedFirstStriker(bool brelm) {
        for (std::uint64_t seed = 1; seed < 1000; ++seed) {
            Random r(seed);
            if ((r.next() < 0.5) == brelm) {
                h->engine().random().reseed(seed);
                return;
            }
        }
        FAIL() << "no seed found";
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }
    int soundCount(const std::string& id) const {
        int n = 0;
        for (const auto& s : sounds) {
            n += s.id == id ? 1 : 0;
        }
        return n;
    }
    double now() const { return h->engine().clock().now(); }

    std::unique_ptr<Harness> h;
    std::unique_ptr<Main> main;
    std::unique_ptr<FakeRun> run;
    std::shared_ptr<Container> holder;
    std::shared_ptr<EndGameFight> fight;
    BareHost bareHost;
    int interstitials = 0;
    std::vector<std::string> log;
    std::vector<std::string> warnings;
    std::vector<SoundEvent> sounds;

  private:
    Log::Sink _previousSink;
};

}  // namespace pf::test
