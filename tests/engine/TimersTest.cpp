/*
 * Checks the order, repetition, cancelling and suspension of timers. The fixture pairs a virtual
 * clock with the timers built on it, so time moves when a test advances it and callbacks run
 * inside update. Callbacks leave a mark in a list or a counter, which the tests compare after each
 * move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Timers.h"

namespace pf {
namespace {

class TimersTest : public ::testing::Test {
  protected:
    // Takes an absolute time, hands the clock the difference, then updates once however far it
    // jumped.
    void advanceTo(double ms) {
        clock.advance(ms - clock.now());
        timers.update();
    }

    Clock clock{Clock::Mode::Virtual};
    Timers timers{clock};
    std::vector<std::string> fired;
};

TEST_F(TimersTest, FireInDueOrderAndSetOrderOnTies) {
    timers.after(300, [&] { fired.push_back("c"); });
    timers.after(100, [&] { fired.push_back("a"); });
    timers.after(300, [&] { fired.push_back("d"); });
    timers.after(200, [&] { fired.push_back("b"); });
    advanceTo(299);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    advanceTo(300);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, RepeatingTimerCatchesUpOnMissedIntervalsAndStopsWhenCancelled) {
    int count = 0;
    const auto id = timers.every(100, [&] { ++count; });
    // One update makes the calls due at 100, 200 and 300 ms; the next would come at 400.
    advanceTo(350);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(timers.pending(id));
    EXPECT_TRUE(timers.cancel(id));
    advanceTo(1000);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(timers.cancel(id));
}

TEST_F(TimersTest, CallbacksMayCancelOthersAndThemselvesAndSetNewTimers) {
    Timers::Id second = 0;
    Timers::Id self = 0;
    timers.after(100, [&] {
        fired.push_back("first");
        timers.cancel(second);
        timers.after(0, [&] { fired.push_back("new"); });
    });
    second = timers.after(100, [&] { fired.push_back("second"); });
    int repeats = 0;
    self = timers.every(50, [&] {
        if (++repeats == 2) {
            timers.cancel(self);
        }
    });
    // The timer set with delay 0 fires within this same update, and the repeating one ends after
    // 50 and 100 ms.
    advanceTo(500);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "new"}));
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, NothingExpiresWhileTheClockIsSuspended) {
    int count = 0;
    timers.after(100, [&] { ++count; });
    clock.suspend();
    clock.advance(500);
    timers.update();
    EXPECT_EQ(count, 0);
    clock.resume();
    // The 500 ms advanced while suspended do not count, so the full 100 are still to run.
    clock.advance(99);
    timers.update();
    EXPECT_EQ(count, 0);
    clock.advance(1);
    timers.update();
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace pf
