/*
 * Pins down what a signal does when its slots change it while it is notifying: adding, removing,
 * clearing and notifying again from inside a slot. The slots append to a list, so both the calls
 * and their order are checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Signal.h"

namespace pf {
namespace {

TEST(SignalTest, AddOnceRunsAtTheNextNotificationOnly) {
    Signal<int> s;
    std::vector<int> seen;
    s.add([&](int v) { seen.push_back(v); });
    s.addOnce([&](int v) { seen.push_back(100 + v); });
    s.notify(1);
    s.notify(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 2}));
    EXPECT_EQ(s.size(), 1u);
}

TEST(SignalTest, ChangesDuringANotificationTakeEffectSafely) {
    Signal<> s;
    std::vector<char> seen;
    Signal<>::Id b = 0;
    s.add([&] {
        seen.push_back('a');
        // The id is captured by reference because the second slot is added only after this one; by
        // the time of the notification it is set.
        s.remove(b);                          // not called any more
        s.add([&] { seen.push_back('n'); });  // waits for the next one
    });
    b = s.add([&] { seen.push_back('b'); });
    s.notify();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
    // This also drops the 'n' slot that was still waiting, so the second notification adds
    // nothing.
    s.removeAll();
    s.notify();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
}

TEST(SignalTest, AnOnceSlotThatNotifiesAgainIsNotCalledTwice) {
    Signal<> s;
    int calls = 0;
    s.addOnce([&] {
        ++calls;
        // The slot must already count as used here, or this call would recurse without end.
        s.notify();
    });
    s.notify();
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, ASlotThatRemovesItselfRunsToItsEndAndNotAgain) {
    Signal<int> s;
    std::vector<int> seen;
    Signal<int>::Id self = 0;
    self = s.add([&](int v) {
        s.remove(self);
        // Writing through a capture after the removal needs the running function to be kept alive
        // until it returns.
        seen.push_back(v);  // its own captures are still there after the removal
    });
    s.add([&](int v) { seen.push_back(10 + v); });
    s.notify(1);
    s.notify(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 11, 12}));
    EXPECT_EQ(s.size(), 1u);
}

TEST(SignalTest, ASlotAddedAndRemovedInOneNotificationIsNeverCalled) {
    Signal<> s;
    std::vector<char> seen;
    s.add([&] {
        seen.push_back('a');
        const Signal<>::Id late = s.add([&] { seen.push_back('x'); });
        s.addOnce([&] { seen.push_back('o'); });
        s.remove(late);
    });
    EXPECT_EQ(s.size(), 1u);
    s.notify();
    EXPECT_EQ(s.size(), 2u);  // 'a' and the once slot, waiting
    s.notify();
    // The second pass calls 'a' and the waiting once slot; the one that 'a' adds during that pass
    // has to wait in turn.
    EXPECT_EQ(seen, (std::vector<char>{'a', 'a', 'o'}));
}

TEST(SignalTest, RemoveAllDuringANotificationStopsTheRest) {
    Signal<> s;
    std::vector<char> seen;
    s.add([&] {
        seen.push_back('a');
        s.removeAll();
        s.add([&] { seen.push_back('n'); });
    });
    s.add([&] { seen.push_back('b'); });
    s.notify();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
    // What is left is 'n': it was added after the clearing, so it survives but waits for the next
    // pass.
    EXPECT_EQ(s.size(), 1u);
    s.notify();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'n'}));
}

}  // namespace
}  // namespace pf
