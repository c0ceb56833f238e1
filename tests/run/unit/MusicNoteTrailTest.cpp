/*
 * Drives a trail of notes by hand, one update per frame, and checks where each note goes and how
 * notes are recycled. A note is emitted near a point, slows as it flies right and falls, then
 * leaves the trail. Assets are loaded before the trail is built on them, and notes stay readable
 * through the handles taken from notes() after they have left.
 */
#include <gtest/gtest.h>

#include "engine/Harness.h"
#include "engine/Random.h"
#include "engine/State.h"
#include "run/MusicNoteTrail.h"
#include "run/items/MusicNote.h"

namespace pf::test {
namespace {

class MusicNoteTrailTest : public ::testing::Test {
  protected:
    Harness harness{PINKFLIGHT_ASSET_ROOT};
    State state{"trail"};
    Random random{7};
};

TEST_F(MusicNoteTrailTest, TwoHundredNotesInFlightReuseTheOldest) {
    harness.engine().loadAssets();
    MusicNoteTrail trail(state, harness.engine().assets());
    for (int i = 0; i < 200; ++i) {
        trail.emit({100.0f + static_cast<float>(i), 100.0f}, 300.0f, random);
    }
    ASSERT_EQ(trail.notes().size(), 200u);
    EXPECT_EQ(trail.poolSize(), 200u);
    // Taken before the next emit, since that moves this note from the front of the list to the
    // back and makes the second one the front.
    const auto oldest = trail.notes().front();
    const auto second = trail.notes()[1];
    trail.emit({5000.0f, 50.0f}, 300.0f, random);
    EXPECT_EQ(trail.notes().size(), 200u);
    EXPECT_EQ(trail.poolSize(), 200u);  // nothing new was made
    EXPECT_EQ(trail.notes().back(), oldest);
    EXPECT_EQ(trail.notes().front(), second);
    EXPECT_GE(oldest->x, 5000.0f);
    EXPECT_LE(oldest->x, 5015.0f);
    EXPECT_GE(oldest->y, 55.0f);
    EXPECT_LE(oldest->y, 60.0f);
    // Speed (3..5) × vx / 300 to the right, falling 0.7..1.4 a frame.
    EXPECT_GE(oldest->speed, 3.0f);
    EXPECT_LE(oldest->speed, 5.0f);
    EXPECT_GE(oldest->fallingSpeed, 0.7f);
    EXPECT_LE(oldest->fallingSpeed, 1.4f);
    EXPECT_TRUE(harness.engine().assets().missingNames().empty());
}

TEST_F(MusicNoteTrailTest, NotesSlowDownFallAndLeaveBelowTheBandOrLeftOfTheView) {
    harness.engine().loadAssets();
    MusicNoteTrail trail(state, harness.engine().assets());
    trail.emit({100.0f, 300.0f}, 300.0f, random);
    trail.emit({100.0f, 100.0f}, 300.0f, random);
    const auto low = trail.notes()[0];
    const auto high = trail.notes()[1];
    const float x0 = high->x;
    const float y0 = high->y;
    const float v0 = high->speed;
    trail.update(0.0f);
    EXPECT_FLOAT_EQ(high->x, x0 + v0);
    EXPECT_FLOAT_EQ(high->speed, v0 * 0.97f);
    EXPECT_FLOAT_EQ(high->y, y0 + high->fallingSpeed);
    // The low note starts just above 300, the high one near 100. Falling at most 1.4 a frame, the
    // high note moves under 30 in these updates, so the one that leaves must be the low one.
    for (int i = 0; i < 20 && trail.notes().size() == 2; ++i) {
        trail.update(0.0f);
    }
    ASSERT_EQ(trail.notes().size(), 1u);  // the low one reached y 320
    EXPECT_EQ(trail.notes().front(), high);
    EXPECT_GE(low->y, 320.0f);
    // The margin of 50 is far more than the note's own step, which began at 5 or less and shrinks
    // by 3% a frame.
    trail.update(high->x + 50.0f);  // the camera has passed it
    EXPECT_TRUE(trail.notes().empty());
    trail.emit({100.0f, 100.0f}, 300.0f, random);
    EXPECT_EQ(trail.poolSize(), 10u);  // the pool gave the released notes again
}

}  // namespace
}  // namespace pf::test
