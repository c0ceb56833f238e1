// A flying run on the autopilot, headless on the virtual clock.
//
// BM_RunFrameUpdate: 36,000 frames of flight (in the theme PINKFLIGHT_BENCH_THEME names, the
// default sky unless set) with formations, cells, acid and rockets in play, each drawn
// (software renderer, offscreen, as --headless) and presented after its update. Per frame the whole
// update (the run's own update, the physics step with the game's contact handlers, timers, tweens,
// animations, end-of-frame removal and placing the views) beside b2World::Step alone (the steady
// clock around the same step of the same world: the game's contact handlers run after it returns
// and count on the game's side), and the drawing. Median and 99th percentile in microseconds are
// the counters. The frames between flights (the hit, the heart, the fight, the game-over panel and
// the replay) run whole, as the engine steps them, and are timed on their own (between_*).
// PINKFLIGHT_BENCH_NO_DRAWING, PINKFLIGHT_BENCH_SWEEP_MB and PINKFLIGHT_BENCH_IDLE_US (below)
// take the drawing out, to tell what of the cost comes from the drawing's mark on the caches
// and what from the time that passes between two updates.
//
// The bench runs several times faster than real time while the mixer plays at real time on
// the dummy driver. On the virtual clock the sound manager lets each effect hold its channel
// for its length in game time, so every sound plays and ends as it would in the game.
//
// BM_RunRendered* / BM_RunBareSdl*: one drawn frame of a flying run at 960 × 640 and
// 1920 × 1080 through the display list, beside a bare SDL loop drawing the same sprites
// (pictures, glyphs and rectangles captured from that frame). Software: the offscreen driver
// and the software renderer. OpenGL: the opengl renderer where the machine has one, timed
// with a one-pixel read-back.

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EnvCount.h"
#include "FrameFinish.h"
#include "Percentile.h"
#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Physics.h"
#include "engine/PhysicsObject.h"
#include "engine/Quad.h"
#include "engine/RenderContext.h"
#include "engine/TextField.h"
#include "progress/UserDataManager.h"
#include "run/Autopilot.h"
#include "run/RunState.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace {

using pf::bench::percentile;

/// The whole game on a fresh store, flown by the autopilot until the hero is in the air.
struct FlyingRun {
    std::filesystem::path store;
    std::unique_ptr<pf::Engine> engine;
    std::unique_ptr<pf::Main> main;
    std::unique_ptr<pf::Autopilot> pilot;

    bool open(int w, int h, bool opengl) {
        static int counter = 0;
        pf::UserDataManager::resetInstance();
        store =
            std::filesystem::temp_directory_path() /
            ("pinkflight-runbench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(store);
        // PINKFLIGHT_BENCH_THEME picks the background flown ("bg_island", "bg_stage").
        if (const char* theme = std::getenv("PINKFLIGHT_BENCH_THEME"); theme != nullptr && *theme) {
            std::ofstream(store / "QF-Vornhalt.json")
                << "{\"selectedBg\": \"" << theme << "\", \"bgsData\": {\"bg_normal\": 1, \""
                << theme << "\": 2}}";
        }
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        pf::EngineConfig c;
        c.widthPx = w;
        c.heightPx = h;
        c.virtualClock = true;
        c.storeDir = store;
        c.assetRoot = PINKFLIGHT_ASSET_ROOT;
        c.headless = !opengl;
        if (opengl) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        }
        engine = std::make_unique<pf::Engine>(c);
        if (!engine->start()) {
            return false;
        }
        if (opengl) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(engine->renderer(), &info);
            if (std::string(info.name) != "opengl") {
                return false;
            }
        }
        main = std::make_unique<pf::Main>(*engine, std::make_unique<pf::UnsupportedGameServices>(),
                                          std::make_unique<pf::UnsupportedAdvertising>(),
                                          pf::ServiceSettings{});
        main->start();
        pilot = std::make_unique<pf::Autopilot>(*engine, false);
        // The engine switches screens inside its own step; once the run is current the
        // frames are driven by hand, without drawing.
        for (int i = 0; i < 600 && run() == nullptr; ++i) {
            engine->step();
            pilot->look();
        }
        for (int i = 0; i < 600 && run() != nullptr && !flying(); ++i) {
            quietFrame();
        }
        return flying();
    }

    struct Times {
        double whole = 0.0;    ///< the frame's update (all but drawing), microseconds
        double physics = 0.0;  ///< its physics step: Box2D, contact handlers, body sync
        double box2d = 0.0;    ///< b2World::Step alone, by the steady clock
        double run = 0.0;      ///< the run state's own update
        double draw = 0.0;     ///< drawing the display list and presenting it
    };
    /// Draws the frame and presents it, as the engine's step does; false: not drawing.
    bool drawing = false;
    /// With PINKFLIGHT_BENCH_SWEEP_MB=N the drawing gives way to a write of one byte in every
    /// cache line of N MiB: the caches emptied of that much, without the drawing's own code,
    /// its reads of the atlas pages or what it leaves in the branch predictors. Not timed.
    std::vector<unsigned char> sweep;
    /// With PINKFLIGHT_BENCH_IDLE_US=N the drawing gives way to N microseconds spent reading
    /// the clock: time passes between two updates, and this process touches no memory.
    int idleUs = 0;
    double draw() {
        if (idleUs > 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(idleUs);
            while (std::chrono::steady_clock::now() < until) {
            }
            return 0.0;
        }
        if (!sweep.empty()) {
            volatile unsigned char* p = sweep.data();
            for (std::size_t i = 0; i < sweep.size(); i += 64) {
                p[i] = static_cast<unsigned char>(p[i] + 1);
            }
            return 0.0;
        }
        if (!drawing) {
            return 0.0;
        }
        const auto t0 = std::chrono::steady_clock::now();
        engine->render();
        pf::bench::finish(engine->renderer(), false);
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    /// b2World::Step of the state's world in the frame just run, microseconds.
    [[nodiscard]] double box2dStep() const {
        pf::Physics* p = engine->state()->physics();
        return p != nullptr && engine->playing() ? p->lastWorldStepUs() : 0.0;
    }
    /// A frame the engine runs whole (screen switches, drawing when on), then the pilot; the
    /// engine's step in microseconds.
    double fullFrame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine->step();
        const auto t1 = std::chrono::steady_clock::now();
        pilot->look();
        return std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    /// One frame as the engine runs it, without input polling, then the drawing (when on)
    /// and the pilot.
    Times quietFrame() {
        if (breakdown) {
            return splitFrame();
        }
        pf::Engine& e = *engine;
        pf::State& st = *e.state();
        e.clock().advance(pf::Engine::kFrameMs);
        const auto t0 = std::chrono::steady_clock::now();
        if (e.playing()) {
            st.stepPhysics();
        }
        const auto t1 = std::chrono::steady_clock::now();
        if (e.playing()) {
            st.update(1.0 / 60.0);
        }
        const auto t2 = std::chrono::steady_clock::now();
        e.timers().update();
        e.tweens().update();
        e.stage().advanceTime(1.0 / 60.0);
        st.endOfFrame();
        e.sound().update();
        st.placeViews();
        const auto t3 = std::chrono::steady_clock::now();
        const double box2d = box2dStep();
        const double drawn = draw();
        pilot->look();
        using us = std::chrono::duration<double, std::micro>;
        return Times{us(t3 - t0).count(), us(t1 - t0).count(), box2d, us(t2 - t1).count(), drawn};
    }

    /// The parts of a frame after the Box2D step, in the order the frame runs them.
    enum Part { Timers, Tweens, Animations, EndOfFrame, Sound, PlaceViews, kParts };
    static constexpr const char* kPartNames[kParts] = {"timers",       "tweens", "advance_time",
                                                       "end_of_frame", "sound",  "place_views"};
    /// With PINKFLIGHT_BENCH_BREAKDOWN set, quietFrame times each part on its own as well
    /// (the extra clock reads make `whole` a little slower; compare figures of one mode).
    bool breakdown = std::getenv("PINKFLIGHT_BENCH_BREAKDOWN") != nullptr;
    double partTotals[kParts] = {};         ///< microseconds, summed over the timed frames
    std::vector<double> partTimes[kParts];  ///< microseconds, each timed frame's
    double objectsTotal = 0.0;              ///< scene objects of the state, summed likewise
    double tweensTotal = 0.0;               ///< running tweens, summed likewise

    /// FNV-1a over what every timed frame leaves behind: the scene objects, their bodies
    /// and the whole display list. Two builds that fly the same run bit for bit end with the
    /// same digest; any drift in a position, a picture or a list order shows. Pictures count by
    /// name and size: how the generator lays out its atlas pages is no behaviour.
    /// With PINKFLIGHT_BENCH_DIGEST set as well (the walk disturbs the caches and so the
    /// times: a check of behaviour, not a measurement).
    bool digesting = std::getenv("PINKFLIGHT_BENCH_DIGEST") != nullptr;
    std::uint64_t digest = 1469598103934665603ull;
    void mix(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            digest = (digest ^ b[i]) * 1099511628211ull;
        }
    }
    void mixFloat(float f) { mix(&f, sizeof f); }
    void digestView(const pf::DisplayObject& o) {
        for (const float f :
             {o.x, o.y, o.scaleX, o.scaleY, o.rotation, o.pivotX, o.pivotY, o.alpha}) {
            mixFloat(f);
        }
        const char flags[2] = {static_cast<char>(o.visible), static_cast<char>(o.touchable)};
        mix(flags, sizeof flags);
        if (const auto* img = dynamic_cast<const pf::Image*>(&o); img != nullptr && img->frame()) {
            // The picture by its name and size, not by where the generator put it on its page.
            const pf::Frame& f = *img->frame();
            mix(f.name.data(), f.name.size());
            mix(&f.source.w, sizeof f.source.w);
            mix(&f.source.h, sizeof f.source.h);
        }
        if (const auto* tf = dynamic_cast<const pf::TextField*>(&o)) {
            mix(tf->text().data(), tf->text().size());
        }
        if (const auto* c = dynamic_cast<const pf::Container*>(&o)) {
            const auto n = static_cast<std::uint64_t>(c->numChildren());
            mix(&n, sizeof n);
            for (std::size_t i = 0; i < c->numChildren(); ++i) {
                digestView(*c->childAt(i));
            }
        }
    }
    void digestScene(const pf::State& st) {
        for (const auto& o : st.objects()) {
            mix(o->name.data(), o->name.size());
            for (const float f : {o->x, o->y, o->rotation}) {
                mixFloat(f);
            }
            if (const auto* p = dynamic_cast<const pf::PhysicsObject*>(o.get());
                p != nullptr && p->body() != nullptr) {
                const b2Transform& t = p->body()->GetTransform();
                const b2Vec2 v = p->body()->GetLinearVelocity();
                for (const float f : {t.p.x, t.p.y, t.q.s, t.q.c, v.x, v.y}) {
                    mixFloat(f);
                }
            }
        }
        digestView(engine->stage());
        const auto tweens = static_cast<std::uint64_t>(engine->tweens().size());
        const auto timers = static_cast<std::uint64_t>(engine->timers().size());
        mix(&tweens, sizeof tweens);
        mix(&timers, sizeof timers);
    }

    Times splitFrame() {
        pf::Engine& e = *engine;
        pf::State& st = *e.state();
        e.clock().advance(pf::Engine::kFrameMs);
        using clock = std::chrono::steady_clock;
        using us = std::chrono::duration<double, std::micro>;
        const auto t0 = clock::now();
        if (e.playing()) {
            st.stepPhysics();
        }
        const auto t1 = clock::now();
        if (e.playing()) {
            st.update(1.0 / 60.0);
        }
        const auto t2 = clock::now();
        auto last = t2;
        const auto lap = [&](Part part) {
            const auto now = clock::now();
            partTotals[part] += us(now - last).count();
            partTimes[part].push_back(us(now - last).count());
            last = now;
        };
        e.timers().update();
        lap(Timers);
        e.tweens().update();
        lap(Tweens);
        e.stage().advanceTime(1.0 / 60.0);
        lap(Animations);
        st.endOfFrame();
        lap(EndOfFrame);
        e.sound().update();
        lap(Sound);
        st.placeViews();
        lap(PlaceViews);
        const auto t3 = last;
        objectsTotal += static_cast<double>(st.objects().size());
        if (digesting) {
            digestScene(st);
        }
        tweensTotal += static_cast<double>(e.tweens().size());
        const double box2d = box2dStep();
        const double drawn = draw();
        pilot->look();
        return Times{us(t3 - t0).count(), us(t1 - t0).count(), box2d, us(t2 - t1).count(), drawn};
    }
    [[nodiscard]] pf::RunState* run() const { return dynamic_cast<pf::RunState*>(engine->state()); }
    [[nodiscard]] bool flying() const { return run() != nullptr && run()->gameStarted(); }

    ~FlyingRun() {
        pilot.reset();
        main.reset();
        engine.reset();
        pf::UserDataManager::resetInstance();
        std::error_code ec;
        std::filesystem::remove_all(store, ec);
    }
};

/// Flight frames timed: PINKFLIGHT_BENCH_FLIGHT_FRAMES, 36,000 (ten minutes) unless set.
int flightFrames() {
    const int n = pf::bench::envCount("PINKFLIGHT_BENCH_FLIGHT_FRAMES");
    return n > 0 ? n : 36000;
}
/// Frames between flights the measurement waits for at most before it gives up.
constexpr std::size_t kOtherFramesCap = 400000;

void BM_RunFrameUpdate(benchmark::State& state) {
    FlyingRun fr;
    if (!fr.open(960, 640, false)) {
        state.SkipWithError("the run did not take off");
        return;
    }
    const int wanted = flightFrames();
    // PINKFLIGHT_BENCH_NO_DRAWING leaves the drawing out: the update alone, without what
    // the drawing does to the caches between two updates.
    const char* noDrawing = std::getenv("PINKFLIGHT_BENCH_NO_DRAWING");
    fr.drawing = noDrawing == nullptr || *noDrawing == '\0';
    if (const int mb = pf::bench::envCount("PINKFLIGHT_BENCH_SWEEP_MB"); mb > 0) {
        fr.drawing = false;
        fr.sweep.assign(static_cast<std::size_t>(mb) << 20, 0);
    }
    if (const int us = pf::bench::envCount("PINKFLIGHT_BENCH_IDLE_US"); us > 0) {
        fr.drawing = false;
        fr.idleUs = us;
    }
    fr.engine->setDrawing(fr.drawing);
    std::vector<double> whole;
    std::vector<double> physics;
    std::vector<double> bare;
    std::vector<double> own;
    std::vector<double> drawn;
    std::vector<double> between;
    int bodies = 0;
    int channels = 0;
    for (auto _ : state) {
        for (auto* v : {&whole, &physics, &bare, &own, &drawn}) {
            v->clear();
            v->reserve(static_cast<std::size_t>(wanted));
        }
        between.clear();
        for (auto& v : fr.partTimes) {
            v.clear();
            v.reserve(static_cast<std::size_t>(wanted));
        }
        // Hits, hearts, fights and game-over panels come between flights; those frames run
        // whole, timed apart, and the pilot replays until enough flight is timed.
        while (static_cast<int>(whole.size()) < wanted && between.size() < kOtherFramesCap) {
            if (fr.flying()) {
                const FlyingRun::Times t = fr.quietFrame();
                whole.push_back(t.whole);
                physics.push_back(t.physics);
                bare.push_back(t.box2d);
                own.push_back(t.run);
                drawn.push_back(t.draw);
                bodies = std::max(bodies, fr.engine->state()->physics()->bodyCount());
            } else {
                between.push_back(fr.fullFrame());
            }
            channels = std::max(channels, Mix_Playing(-1));
        }
    }
    if (static_cast<int>(whole.size()) != wanted) {
        state.SkipWithError("the pilot stopped flying");
        return;
    }
    const double wm = percentile(whole, 0.5);
    const double bm = percentile(bare, 0.5);
    state.counters["frame_median_us"] = wm;
    state.counters["frame_p99_us"] = percentile(whole, 0.99);
    state.counters["box2d_median_us"] = bm;
    state.counters["box2d_p99_us"] = percentile(bare, 0.99);
    state.counters["physics_median_us"] = percentile(physics, 0.5);
    state.counters["run_update_median_us"] = percentile(own, 0.5);
    state.counters["run_update_p99_us"] = percentile(own, 0.99);
    state.counters["frame_over_box2d"] = bm > 0.0 ? wm / bm : 0.0;
    state.counters["draw_median_us"] = percentile(drawn, 0.5);
    state.counters["draw_p99_us"] = percentile(drawn, 0.99);
    state.counters["bodies_max"] = bodies;
    state.counters["games"] = static_cast<double>(fr.pilot->games());
    state.counters["hits"] = static_cast<double>(fr.pilot->hits());
    state.counters["frames_between_flights"] = static_cast<double>(between.size());
    state.counters["between_median_us"] = percentile(between, 0.5);
    state.counters["between_p99_us"] = percentile(between, 0.99);
    state.counters["between_max_us"] = percentile(between, 1.0);
    state.counters["mixer_channels_max"] = channels;
    if (fr.breakdown) {
        const auto mean = [](const std::vector<double>& v) {
            double sum = 0.0;
            for (const double x : v) {
                sum += x;
            }
            return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
        };
        std::vector<double> rest(whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            rest[i] = whole[i] - bare[i];
        }
        state.counters["beside_box2d_median_us"] = percentile(rest, 0.5);
        state.counters["frame_mean_us"] = mean(whole);
        state.counters["box2d_mean_us"] = mean(bare);
        state.counters["run_update_mean_us"] = mean(own);
        // The counters print rounded: the digest goes to the error stream in full.
        if (fr.digesting) {
            std::fprintf(stderr, "flight digest %016llx\n",
                         static_cast<unsigned long long>(fr.digest));
        }
        state.counters["objects_mean"] = fr.objectsTotal / static_cast<double>(wanted);
        state.counters["tweens_mean"] = fr.tweensTotal / static_cast<double>(wanted);
        for (int p = 0; p < FlyingRun::kParts; ++p) {
            state.counters[std::string(FlyingRun::kPartNames[p]) + "_mean_us"] =
                fr.partTotals[p] / static_cast<double>(wanted);
            state.counters[std::string(FlyingRun::kPartNames[p]) + "_median_us"] =
                percentile(fr.partTimes[p], 0.5);
        }
    }
}
BENCHMARK(BM_RunFrameUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

/// One drawable of a frame, in pixels, as the display list would draw it.
struct Sprite {
    SDL_Texture* texture = nullptr;  ///< null: a filled rectangle
    SDL_Rect source{};
    SDL_FRect dst{};
    double angle = 0.0;  ///< degrees, about the top-left corner
    Uint8 alpha = 255;
    SDL_Color color{255, 255, 255, 255};
    bool smooth = true;
};

void place(Sprite& s, const pf::Rect& local, const pf::Affine& m, float ppp) {
    const pf::Point tl = m.apply({local.x, local.y});
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    s.dst = SDL_FRect{tl.x * ppp, tl.y * ppp, local.w * sx * ppp, local.h * sy * ppp};
    s.angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
}

void capture(pf::DisplayObject& o, const pf::Affine& parent, float parentAlpha, float ppp,
             std::vector<Sprite>& out) {
    if (!o.visible) {
        return;
    }
    const pf::Affine m = parent * o.localTransform();
    const float a = parentAlpha * o.alpha;
    if (a <= 0.0f) {
        return;
    }
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    if (auto* c = dynamic_cast<pf::Container*>(&o)) {
        for (std::size_t i = 0; i < c->numChildren(); ++i) {
            capture(*c->childAt(i), m, a, ppp, out);
        }
    } else if (auto* img = dynamic_cast<pf::Image*>(&o)) {
        if (img->frame() != nullptr) {
            Sprite s;
            s.texture = img->frame()->texture;
            s.source = img->frame()->source;
            s.alpha = alpha;
            s.smooth = img->smoothing;
            place(s, img->localBounds(), m, ppp);
            out.push_back(s);
        }
    } else if (auto* tf = dynamic_cast<pf::TextField*>(&o)) {
        if (tf->font() != nullptr && tf->font()->page() != nullptr) {
            for (const pf::PlacedGlyph& g : tf->layout().glyphs) {
                Sprite s;
                s.texture = tf->font()->page();
                s.source = SDL_Rect{g.glyph->x, g.glyph->y, g.glyph->width, g.glyph->height};
                s.alpha = alpha;
                s.smooth = tf->smoothing;
                place(s, g.box, m, ppp);
                out.push_back(s);
            }
        }
    } else if (auto* q = dynamic_cast<pf::Quad*>(&o)) {
        Sprite s;
        s.alpha = alpha;
        s.color = SDL_Color{q->color.r, q->color.g, q->color.b, 255};
        place(s, q->localBounds(), m, ppp);
        out.push_back(s);
    }
}

using pf::bench::finish;

bool flyAWhile(benchmark::State& state, FlyingRun& fr, int w, int h, bool opengl) {
    if (!fr.open(w, h, opengl)) {
        state.SkipWithError(opengl ? "no OpenGL renderer here" : "the run did not take off");
        return false;
    }
    for (int i = 0; i < 600; ++i) {
        fr.quietFrame();
    }
    fr.engine->render();  // the views as the last frame placed them
    return true;
}

void rendered(benchmark::State& state, bool opengl) {
    FlyingRun fr;
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    if (!flyAWhile(state, fr, w, h, opengl)) {
        return;
    }
    for (auto _ : state) {
        fr.engine->render();
        finish(fr.engine->renderer(), opengl);
    }
}

void bareSdl(benchmark::State& state, bool opengl) {
    FlyingRun fr;
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    if (!flyAWhile(state, fr, w, h, opengl)) {
        return;
    }
    std::vector<Sprite> sprites;
    capture(fr.engine->stage(), pf::Affine{}, 1.0f, fr.engine->contentScale(), sprites);
    SDL_Renderer* r = fr.engine->renderer();
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Sprite& s : sprites) {
            if (s.texture == nullptr) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, s.color.r, s.color.g, s.color.b, s.alpha);
                SDL_RenderFillRectF(r, &s.dst);
                continue;
            }
            SDL_SetTextureAlphaMod(s.texture, s.alpha);
            SDL_SetTextureColorMod(s.texture, s.color.r, s.color.g, s.color.b);
            SDL_SetTextureScaleMode(s.texture,
                                    s.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            if (s.angle == 0.0) {
                SDL_RenderCopyF(r, s.texture, &s.source, &s.dst);
            } else {
                const SDL_FPoint pivot{0.0f, 0.0f};
                SDL_RenderCopyExF(r, s.texture, &s.source, &s.dst, s.angle, &pivot, SDL_FLIP_NONE);
            }
        }
        finish(r, opengl);
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
}

void BM_RunRenderedSoftware(benchmark::State& s) {
    rendered(s, false);
}
void BM_RunBareSdlSoftware(benchmark::State& s) {
    bareSdl(s, false);
}
void BM_RunRenderedOpenGL(benchmark::State& s) {
    rendered(s, true);
}
void BM_RunBareSdlOpenGL(benchmark::State& s) {
    bareSdl(s, true);
}

}  // namespace

BENCHMARK(BM_RunRenderedSoftware)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_RunBareSdlSoftware)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_RunRenderedOpenGL)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_RunBareSdlOpenGL)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
