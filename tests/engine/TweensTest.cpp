/*
 * Checks the easing curves and the tweens that use them to move values over time. The fixture
 * joins a virtual clock to the tweens, and step() advances the one and updates the other, so each
 * test knows the exact progress at every update. Properties are pairs of getter and setter bound
 * to local variables, which the tests read back. The later tests call stop and add from inside
 * getters and completions, and use weak pointers to see when a tween releases what its callbacks
 * captured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
    // Where lo equals hi the value itself is fixed; elsewhere the range only describes the shape,
    // such as BackOut having passed 1 at 0.7.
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
    // Takes a difference in time, not an absolute one. step(0) gives new tweens an update, in
    // which they read their start values, without moving the clock.
    void step(double ms) {
        clock.advance(ms);
        tweens.update();
    }
    // The callbacks hold a reference to v, so the variable must outlive the tween. Copies of the
    // tween go on driving the same variable.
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
    // At 100 ms the tween is halfway between 50 and 150, so it stands halfway from 5 to 10.
    step(50);
    EXPECT_DOUBLE_EQ(x, 7.5);
    // At 160 ms the end at 150 has been passed, and the value must be the end itself, with no
    // overshoot.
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
    // The clock reaches 1225 ms. Six full rounds of 200 ms leave 25 ms on the way out, a quarter
    // of 20, so a single step may span several rounds.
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
    // The copy takes over target, properties and completion, so all three are replaced below.
    Tween tb = ta;
    tb.target = &other;
    tb.properties = {prop(b, 100.0)};
    tb.onComplete = nullptr;
    tweens.add(ta);
    tweens.add(ta);
    tweens.add(tb);
    step(0);
    step(30);
    // The result is the number of tweens stopped: ta was added twice with this target.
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
    // Captures second by reference and adds it at 100 ms, while first is still inside its update.
    first.onComplete = [&] { tweens.add(second); };
    tweens.add(first);
    step(0);
    step(100);
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_EQ(tweens.size(), 1u);
    // The second tween counts from 100 ms, when it was added, and reads its start value of 50 now.
    // Halfway to 0 that gives 25.
    step(50);
    EXPECT_DOUBLE_EQ(x, 25.0);
}

TEST_F(TweensTest, TweensStartedOrStoppedByCallbacksKeepTheirContract) {
    // A completion starts one tween and stops another that comes later in the same update;
    // the new one is known at once but first moves in the next update.
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    Tweens::Id later = 0;
    Tweens::Id started = 0;
    bool laterCompleted = false;
    Tween first;
    first.durationMs = 100;
    first.properties.push_back(prop(a, 1.0));
    first.onComplete = [&] {
        Tween next;
        next.durationMs = 100;
        next.properties.push_back(prop(c, 100.0));
        started = tweens.add(next);
        EXPECT_TRUE(tweens.running(started));
        EXPECT_TRUE(tweens.stop(later));
        EXPECT_FALSE(tweens.running(later));
        EXPECT_EQ(tweens.size(), 1u);  // the new one; first is over, later stopped
    };
    tweens.add(first);
    Tween second;
    second.durationMs = 200;
    second.properties.push_back(prop(b, 200.0));
    second.onComplete = [&] { laterCompleted = true; };
    // The callback above holds later by reference, so it sees the id assigned here. Adding this
    // tween after first puts its turn after first's completion.
    later = tweens.add(second);
    step(0);
    // Without the stop, b would reach 100 in this update, half of its 200 ms.
    step(100);
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(b, 0.0);  // stopped before its turn in this update
    EXPECT_DOUBLE_EQ(c, 0.0);  // it first moves in the next update
    step(50);
    EXPECT_DOUBLE_EQ(c, 50.0);
    step(50);
    EXPECT_DOUBLE_EQ(c, 100.0);
    step(300);
    EXPECT_DOUBLE_EQ(b, 0.0);
    EXPECT_FALSE(laterCompleted);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, AStoppedTweenLetsGoOfWhatItHolds) {
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    double x = 0.0;
    Tween t;
    t.durationMs = 1000;
    // The setter owns a share of held. The term multiplied by 0.0 uses it without changing x.
    t.properties.push_back(
        TweenProperty{[&x] { return x; }, [&x, held](double v) { x = v + *held * 0.0; }, 1.0});
    const auto id = tweens.add(t);
    // Clearing the local tween and the pointer leaves the copy inside tweens as the last owner, so
    // watch shows when that copy lets go.
    t = Tween{};
    held.reset();
    step(0);
    step(100);
    ASSERT_FALSE(watch.expired());
    tweens.stop(id);
    EXPECT_TRUE(watch.expired()) << "stopped outside an update";

    // Stopped by another tween's completion during an update.
    held = std::make_shared<int>(0);
    const std::weak_ptr<int> again = held;
    Tween victim;
    victim.durationMs = 1000;
    victim.properties.push_back(
        TweenProperty{[&x] { return x; }, [&x, held](double v) { x = v + *held * 0.0; }, 1.0});
    Tween killer;
    killer.durationMs = 10;
    killer.onComplete = [&] { tweens.stopAll(); };
    // Added before victim, so its completion stops everything before victim has its turn in that
    // update.
    tweens.add(killer);
    tweens.add(victim);
    victim = Tween{};
    held.reset();
    step(0);
    step(10);
    EXPECT_TRUE(again.expired()) << "stopped during an update";
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, AGetterThatStopsItsOwnTweenEndsItBeforeAnyValueIsSet) {
    // The first start value read stops the tween: the later getters, every setter and the
    // completion never run, and what the tween held is let go once the getter returns.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    double a = 0.0;
    double b = 0.0;
    int laterGets = 0;
    int sets = 0;
    bool completed = false;
    Tweens::Id id = 0;
    Tween t;
    t.durationMs = 100;
    // id is captured by reference because add() returns it only later. The getter belongs to the
    // tween it stops, so its captures must stay alive until it has returned.
    t.properties.push_back(TweenProperty{[&] {
                                             tweens.stop(id);
                                             return a;
                                         },
                                         [&, held](double v) { a = v + ++sets * 0.0; }, 1.0});
    t.properties.push_back(TweenProperty{[&] {
                                             ++laterGets;
                                             return b;
                                         },
                                         [&](double v) { b = v + ++sets * 0.0; }, 1.0});
    t.onComplete = [&] { completed = true; };
    id = tweens.add(t);
    t = Tween{};
    held.reset();
    step(0);
    // Well past the duration, so a completion that was merely postponed would show here.
    step(200);
    EXPECT_FALSE(tweens.running(id));
    EXPECT_EQ(tweens.size(), 0u);
    EXPECT_EQ(laterGets, 0);
    EXPECT_EQ(sets, 0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
}

TEST_F(TweensTest, TweensWithTheSameProgressAndDifferentCurvesEachGetTheirOwnValue) {
    // Started together, so their progress is the same number in every update.
    const Ease eases[] = {Ease::Linear, Ease::SineInOut, Ease::BackOut, Ease::BackIn};
    double values[2][4] = {};
    // Two rounds of the same four curves, so equal progress comes both with equal curves and with
    // different ones. A value worked out for one curve must not reach another.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            Tween t;
            t.durationMs = 1000;
            t.ease = eases[i];
            t.properties.push_back(prop(values[round][i], 1.0));
            tweens.add(t);
        }
    }
    step(0);
    // The steps add up to 850 ms, so progress is 0.1, 0.35, 0.65 and 0.85 and no tween finishes.
    for (const double ms : {100.0, 250.0, 300.0, 200.0}) {
        step(ms);
        // Holds because the tweens were added at time 0 and last 1000 ms. Running from 0 to 1,
        // each value equals its eased progress.
        const double linear = (clock.now()) / 1000.0;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_DOUBLE_EQ(values[round][i], applyEase(eases[i], linear))
                    << "curve " << i << " at " << clock.now();
            }
        }
    }
}

TEST_F(TweensTest, UpdatesRunInTheOrderTheTweensWereStartedAfterStopsToo) {
    std::vector<int> order;
    std::vector<Tweens::Id> ids;
    for (int i = 0; i < 6; ++i) {
        Tween t;
        t.durationMs = 1000;
        // With a null getter there is no start value to read, yet the setter still runs and notes
        // its turn.
        t.properties.push_back(
            TweenProperty{nullptr, [&order, i](double) { order.push_back(i); }, 1.0});
        ids.push_back(tweens.add(t));
    }
    tweens.stop(ids[1]);
    tweens.stop(ids[4]);
    step(10);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 5}));
    EXPECT_FALSE(tweens.stop(ids[4]));
    // Ids stay valid when earlier tweens are stopped: the sixth is still found by its own.
    EXPECT_TRUE(tweens.running(ids[5]));
    EXPECT_EQ(tweens.size(), 4u);
}

}  // namespace
}  // namespace pf
