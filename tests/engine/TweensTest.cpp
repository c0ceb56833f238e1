#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Ease.h"
#include "engine/Tweens.h"

namespace pf {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Ease e : {Ease::Linear, Ease::SineInOut, Ease::BackOut, Ease::BackIn}) {
        EXPECT_NEAR(applyEase(e, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(applyEase(e, 1.0), 1.0, 1e-12);
        // Out of range input is held at the ends.
        EXPECT_NEAR(applyEase(e, 1.5), 1.0, 1e-12);
    }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        double t;
        double lo;
        double hi;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25, 0.25}, {Ease::SineInOut, 0.5, 0.5, 0.5},
        {Ease::SineInOut, 0.1, 0.0, 0.1},  // slow start
        {Ease::BackOut, 0.7, 1.0, 1.2},    // overshoots before settling
        {Ease::BackIn, 0.2, -0.2, 0.0},    // pulls back first
    };
    for (const Case& c : cases) {
        const double v = applyEase(c.ease, c.t);
        EXPECT_GE(v, c.lo - 1e-9) << static_cast<int>(c.ease) << " at " << c.t;
        EXPECT_LE(v, c.hi + 1e-9) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

class TweensTest : public ::testing::Test {
  protected:
    void step(double ms) {
        clock.advance(ms);
        tweens.update();
    }
    TweenProperty prop(double& v, double end) {
        return TweenProperty{[&v] { return v; }, [&v](double x) { v = x; }, end};
    }

    Clock clock{Clock::Mode::Virtual};
    Tweens tweens{clock};
};

TEST_F(TweensTest, DelayedTweenReadsItsStartWhenTheDelayEndsAndCompletesOnceExactly) {
    double x = 0.0;
    int completions = 0;
    Tween t;
    t.durationMs = 100;
    t.delayMs = 50;
    t.properties.push_back(prop(x, 10.0));
    t.onComplete = [&] { ++completions; };
    tweens.add(t);
    step(40);
    x = 5.0;  // moved by someone else during the delay
    step(10);
    EXPECT_DOUBLE_EQ(x, 5.0);
    step(50);
    EXPECT_DOUBLE_EQ(x, 7.5);
    step(60);
    EXPECT_DOUBLE_EQ(x, 10.0);
    step(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, YoyoGoesThereAndBackForeverWithoutCompleting) {
    double y = 0.0;
    bool completed = false;
    Tween t;
    t.durationMs = 100;
    t.yoyoForever = true;
    t.properties.push_back(prop(y, 20.0));
    t.onComplete = [&] { completed = true; };
    const auto id = tweens.add(t);
    step(0);
    step(50);
    EXPECT_DOUBLE_EQ(y, 10.0);
    step(100);  // 150 ms: halfway back
    EXPECT_DOUBLE_EQ(y, 10.0);
    step(50);  // 200 ms: home again
    EXPECT_DOUBLE_EQ(y, 0.0);
    step(1025);
    EXPECT_DOUBLE_EQ(y, 5.0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens.running(id));
}

TEST_F(TweensTest, StoppingByTargetLeavesValuesWhereTheyAreAndSkipsCompletion) {
    int owner = 0;
    int other = 0;
    double a = 0.0;
    double b = 0.0;
    bool completed = false;
    Tween ta;
    ta.target = &owner;
    ta.durationMs = 100;
    ta.properties.push_back(prop(a, 100.0));
    ta.onComplete = [&] { completed = true; };
    Tween tb = ta;
    tb.target = &other;
    tb.properties = {prop(b, 100.0)};
    tb.onComplete = nullptr;
    tweens.add(ta);
    tweens.add(ta);
    tweens.add(tb);
    step(0);
    step(30);
    EXPECT_EQ(tweens.stopTarget(&owner), 2);
    step(100);
    EXPECT_DOUBLE_EQ(a, 30.0);
    EXPECT_DOUBLE_EQ(b, 100.0);
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, CompletionMayStartTheNextTween) {
    double x = 0.0;
    Tween second;
    second.durationMs = 100;
    second.properties.push_back(prop(x, 0.0));
    Tween first;
    first.durationMs = 100;
    first.properties.push_back(prop(x, 50.0));
    first.onComplete = [&] { tweens.add(second); };
    tweens.add(first);
    step(0);
    step(100);
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_EQ(tweens.size(), 1u);
    step(50);
    EXPECT_DOUBLE_EQ(x, 25.0);
}

}  // namespace
}  // namespace pf
