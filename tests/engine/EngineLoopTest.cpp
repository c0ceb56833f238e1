/*
 * Drives a headless engine one step() at a time and checks what each frame does to states, scene
 * objects, timers, tweens and the clock. Time is virtual, with 60 frames to the second, so 6
 * frames are 100 ms and the counts come out exactly. The helper classes count their updates or
 * write their life events to a shared log, which shows the order in which things happen. The last
 * test looks at how the engine turns pixel sizes into points and an artwork scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessConfig.h"
#include "engine/Engine.h"

namespace pf {
namespace {

/// Counts its updates and logs its life.
class CountingState : public State {
  public:
    CountingState(std::string n, std::vector<std::string>& log) : State(n), _log(log) {}
    // Logged apart from destroy(), so the log can tell a state that was ended from one that was
    // really freed.
    ~CountingState() override { _log.push_back("~" + stateName()); }
    void initialize() override { _log.push_back("init " + stateName()); }
    void update(double seconds) override {
        ++updates;
        State::update(seconds);
    }
    void destroy() override { _log.push_back("destroy " + stateName()); }
    int updates = 0;

  private:
    std::vector<std::string>& _log;
};

// Counts into the caller's variable, so the total can be read whatever happens to the object.
class Ticker : public SceneObject {
  public:
    explicit Ticker(int& count) : SceneObject("ticker"), _count(count) {}
    void update(double) override { ++_count; }

  private:
    int& _count;
};

class EngineLoopTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running against an engine that did not start.
    void SetUp() override { ASSERT_TRUE(engine.start()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }
    std::vector<std::string> log;  // outlives the engine, whose states write to it
    Engine engine{test::headlessConfig()};
};

TEST_F(EngineLoopTest, ThePlayingFlagStopsTheStateButNotTimersOrTweens) {
    auto state = std::make_shared<CountingState>("A", log);
    engine.setState(state);
    int timerFired = 0;
    double tweened = 0.0;
    engine.timers().every(100, [&] { ++timerFired; });
    Tween t;
    t.durationMs = 1000;
    // The three parts are a getter for the current value, a setter and the target. 600 of the 1000
    // ms take the value from 0 to 0.6; the tolerance of 0.02 is a little more than the 0.0167 one
    // frame adds.
    t.properties.push_back({[&] { return tweened; }, [&](double v) { tweened = v; }, 1.0});
    engine.tweens().add(t);
    frames(6);
    EXPECT_EQ(state->updates, 6);
    engine.setPlaying(false);
    frames(30);  // half a second
    EXPECT_EQ(state->updates, 6);
    EXPECT_EQ(timerFired, 6);  // 36 frames = 600 ms
    EXPECT_NEAR(tweened, 0.6, 0.02);
    engine.setPlaying(true);
    frames(1);
    // One frame gives one update: those missed during the pause are not made up.
    EXPECT_EQ(state->updates, 7);
}

TEST_F(EngineLoopTest, ANewStateStartsAfterTheOldOneIsDestroyedAndGone) {
    // The test keeps no pointer to A. One held here would delay the destructor, and "~A" would be
    // missing from the log.
    engine.setState(std::make_shared<CountingState>("A", log));
    frames(1);
    engine.setState(std::make_shared<CountingState>("B", log));
    EXPECT_EQ(engine.state()->stateName(), "A");  // switches at the next frame
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"init A", "destroy A", "~A", "init B"}));
    EXPECT_EQ(engine.stage().numChildren(), 1u);
    EXPECT_EQ(engine.dump()["state"], "B");
}

TEST_F(EngineLoopTest, KilledObjectsLeaveAtTheEndOfTheFrameWithTheirViews) {
    auto state = std::make_shared<CountingState>("A", log);
    engine.setState(state);
    int ticks = 0;
    auto t = std::make_shared<Ticker>(ticks);
    t->view = std::make_shared<Container>();
    state->add(t);
    frames(2);
    EXPECT_EQ(ticks, 2);
    // kill() only marks the object. It stays in the list until the next frame ends, but that frame
    // no longer updates it, so ticks remains 2.
    t->kill();
    EXPECT_EQ(state->objects().size(), 1u);  // still there until the frame ends
    frames(1);
    EXPECT_EQ(state->objects().size(), 0u);
    EXPECT_EQ(t->view->parent(), nullptr);
    EXPECT_EQ(ticks, 2);
}

TEST_F(EngineLoopTest, TheClockStandsStillWhileInTheBackground) {
    engine.setState(std::make_shared<CountingState>("A", log));
    int fired = 0;
    engine.timers().after(200, [&] { ++fired; });
    int deactivations = 0;
    engine.deactivated.add([&] { ++deactivations; });
    frames(6);  // 100 ms
    engine.deactivate();
    engine.deactivate();  // a second notice changes nothing
    frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(deactivations, 1);
    // The 60 background frames add nothing to the 100 ms already passed. The 6 frames after
    // activation bring the clock to 200 ms, when the timer is due.
    EXPECT_DOUBLE_EQ(engine.clock().now(), 100.0);
    engine.activate();
    frames(6);
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineLoopTest, ScreenSizesPickTheirArtworkSetAndRoundPointsUp) {
    struct Case {
        float contentScale;
        int assetScale;
    };
    // The set chosen is the smallest that is at least as large as the content scale, so 1.2 takes
    // 2 and 2.5 takes 4. Beyond 4 there is nothing larger, so 6.0 stays at 4.
    for (const Case c :
         {Case{1.0f, 1}, Case{1.2f, 2}, Case{2.0f, 2}, Case{2.5f, 4}, Case{6.0f, 4}}) {
        EXPECT_EQ(Engine::assetScaleFor(c.contentScale), c.assetScale) << c.contentScale;
    }
    EngineConfig c = test::headlessConfig();
    c.widthPx = 961;
    c.heightPx = 640;
    // This engine is never started: its scale and stage size are already there after construction.
    // The height gives 640 / 320 = 2, and 961 / 2 = 480.5 becomes 481, so the stage covers the odd
    // last pixel.
    Engine odd(c);
    EXPECT_FLOAT_EQ(odd.contentScale(), 2.0f);
    EXPECT_FLOAT_EQ(odd.stage().stageWidth(), 481.0f);  // 480.5 points round up
    EXPECT_FLOAT_EQ(odd.stage().stageHeight(), 320.0f);
}

}  // namespace
}  // namespace pf
