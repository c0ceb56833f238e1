// The physics wrapper's step on the game's own world: a run flown by the autopilot through
// the harness (the hero, floor and ceiling strips, orbs, cells, acid, rockets, with the
// contacts they make), headless on the virtual clock at 960 x 640, frames driven by hand
// without drawing.
//
// Flying frames alternate: one takes the game's step through the wrapper (State::stepPhysics:
// b2World::Step, the pairs that began handed to their objects, every object synced), the next
// takes the bare b2World::Step of the same world and then, untimed, the objects' sync. Box2D's
// contact listener stays in place for the bare step (it notes the pairs that begin; the next
// wrapper step hands them out, one frame late), so the game goes on as it would.
//
// Counters: median and 99th percentile of each step in microseconds, the bodies and the
// touching contacts of the world per step, and the flight frames timed
// (PINKFLIGHT_BENCH_FLIGHT_FRAMES, 12,000 unless set). A flight's world grows and shrinks with
// its formations, so the busy_* medians take only the steps of a world of 60 bodies or more.
// With PINKFLIGHT_BENCH_CENSUS set, the error stream gets the bodies by object name of the
// busiest world.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EnvCount.h"
#include "Percentile.h"
#include "app/Main.h"
#include "engine/Harness.h"
#include "engine/PhysicsObject.h"
#include "progress/UserDataManager.h"
#include "run/Autopilot.h"
#include "run/RunState.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace {

using pf::bench::percentile;

int flightFrames() {
    const int n = pf::bench::envCount("PINKFLIGHT_BENCH_FLIGHT_FRAMES");
    return n > 0 ? n : 12000;
}

/// The game through the harness on a fresh store, the autopilot at the controls.
struct GameWorld {
    std::unique_ptr<pf::Harness> harness;
    std::unique_ptr<pf::Main> main;
    std::unique_ptr<pf::Autopilot> pilot;

    bool open() {
        pf::UserDataManager::resetInstance();
        pf::EngineConfig c;
        c.widthPx = 960;
        c.heightPx = 640;
        harness = std::make_unique<pf::Harness>(PINKFLIGHT_ASSET_ROOT, c);
        if (!harness->started()) {
            return false;
        }
        main = std::make_unique<pf::Main>(
            harness->engine(), std::make_unique<pf::UnsupportedGameServices>(),
            std::make_unique<pf::UnsupportedAdvertising>(), pf::ServiceSettings{});
        main->start();
        pilot = std::make_unique<pf::Autopilot>(harness->engine(), false);
        harness->engine().setDrawing(false);
        for (int i = 0; i < 2000 && !flying(); ++i) {
            wholeFrame();
        }
        return flying();
    }

    ~GameWorld() {
        pilot.reset();
        main.reset();
        harness.reset();
        pf::UserDataManager::resetInstance();
    }

    [[nodiscard]] pf::RunState* run() const {
        return dynamic_cast<pf::RunState*>(harness->engine().state());
    }
    [[nodiscard]] bool flying() const { return run() != nullptr && run()->gameStarted(); }

    /// A frame as the engine runs it (screen switches and all), then the pilot.
    void wholeFrame() {
        harness->frames(1);
        pilot->look();
    }

    /// A playing frame in the engine's order, its physics step done by `step`, which returns
    /// the microseconds it timed.
    template <typename Step>
    double flyingFrame(Step&& step) {
        pf::Engine& e = harness->engine();
        pf::State& st = *e.state();
        e.clock().advance(pf::Engine::kFrameMs);
        double us = 0.0;
        if (e.playing()) {
            us = step(st);
            st.update(1.0 / 60.0);
        }
        e.timers().update();
        e.tweens().update();
        e.stage().advanceTime(1.0 / 60.0);
        st.endOfFrame();
        e.sound().update();
        st.placeViews();
        pilot->look();
        return us;
    }
};

using Clock = std::chrono::steady_clock;
double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double wrapperStep(pf::State& st) {
    const auto t0 = Clock::now();
    st.stepPhysics();
    return microseconds(Clock::now() - t0);
}

double bareStep(pf::State& st) {
    b2World& world = st.physics()->world();
    const auto t0 = Clock::now();
    world.Step(pf::Physics::kStep, 8, 3);
    const double us = microseconds(Clock::now() - t0);
    for (const auto& o : st.objects()) {
        if (pf::PhysicsObject* p = o->asPhysicsObject()) {
            p->syncFromBody();
        }
    }
    return us;
}

int touchingContacts(b2World& world) {
    int n = 0;
    for (const b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        n += c->IsTouching() ? 1 : 0;
    }
    return n;
}

std::string census(pf::State& st) {
    std::map<std::string, int> byName;
    for (const auto& o : st.objects()) {
        if (pf::PhysicsObject* p = o->asPhysicsObject(); p != nullptr && p->body() != nullptr) {
            ++byName[o->name];
        }
    }
    std::string line;
    for (const auto& [name, n] : byName) {
        line += " " + name + "=" + std::to_string(n);
    }
    return line;
}

/// Bodies of a busy world: a formation of orbs or cells on screen.
constexpr int kBusy = 60;

void BM_PhysicsStepOnTheGameWorld(benchmark::State& state) {
    GameWorld game;
    if (!game.open()) {
        state.SkipWithError("the run did not take off");
        return;
    }
    const int wanted = flightFrames();
    const bool printCensus = std::getenv("PINKFLIGHT_BENCH_CENSUS") != nullptr;
    std::vector<double> wrapper;
    std::vector<double> bare;
    std::vector<double> busyWrapper;
    std::vector<double> busyBare;
    std::string busiest;
    double bodies = 0.0;
    double touching = 0.0;
    int bodiesMax = 0;
    for (auto _ : state) {
        wrapper.clear();
        bare.clear();
        int others = 0;
        // Hits, fights and game-over panels come between flights: those frames run whole,
        // untimed, until the pilot flies again.
        while (static_cast<int>(wrapper.size() + bare.size()) < wanted && others < 400000) {
            if (!game.flying()) {
                game.wholeFrame();
                ++others;
                continue;
            }
            pf::State& st = *game.harness->engine().state();
            const int n = st.physics() != nullptr ? st.physics()->bodyCount() : 0;
            if (printCensus && n > bodiesMax) {
                busiest = census(st);
            }
            bodies += n;
            bodiesMax = std::max(bodiesMax, n);
            const bool useWrapper = (wrapper.size() + bare.size()) % 2 == 0;
            const double us = game.flyingFrame(useWrapper ? wrapperStep : bareStep);
            (useWrapper ? wrapper : bare).push_back(us);
            if (n >= kBusy) {
                (useWrapper ? busyWrapper : busyBare).push_back(us);
            }
            if (pf::State* now = game.harness->engine().state(); now && now->physics()) {
                touching += touchingContacts(now->physics()->world());
            }
        }
    }
    const int timed = static_cast<int>(wrapper.size() + bare.size());
    if (timed < wanted) {
        state.SkipWithError("the pilot stopped flying");
        return;
    }
    const double wm = percentile(wrapper, 0.5);
    const double bm = percentile(bare, 0.5);
    state.counters["wrapper_median_us"] = wm;
    state.counters["wrapper_p99_us"] = percentile(wrapper, 0.99);
    state.counters["bare_median_us"] = bm;
    state.counters["bare_p99_us"] = percentile(bare, 0.99);
    state.counters["wrapper_over_bare"] = bm > 0.0 ? wm / bm : 0.0;
    state.counters["bodies_mean"] = bodies / timed;
    state.counters["bodies_max"] = bodiesMax;
    state.counters["touching_contacts_mean"] = touching / timed;
    state.counters["frames"] = timed;
    state.counters["busy_wrapper_median_us"] = percentile(busyWrapper, 0.5);
    state.counters["busy_bare_median_us"] = percentile(busyBare, 0.5);
    state.counters["busy_frames"] = static_cast<double>(busyWrapper.size() + busyBare.size());
    if (printCensus) {
        std::fprintf(stderr, "busiest world, bodies by object:%s\n", busiest.c_str());
    }
}

BENCHMARK(BM_PhysicsStepOnTheGameWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
