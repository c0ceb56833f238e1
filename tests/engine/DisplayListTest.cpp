/*
 * Checks how touches find their way through a tree of display objects, and how containers keep
 * that tree and its measurements consistent. A touch is hit-tested from the stage down to one
 * target, then its events go to that target and on to its ancestors; buttons build their pressed
 * state and trigger on this. The touch tests share one scene: a floor that fills the stage, and
 * over it a moved and scaled panel with two overlapping quads. Touches are fed straight into the
 * stage, so the tests need no window or input device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Frame.h"
#include "engine/Quad.h"
#include "engine/Stage.h"

namespace pf {
namespace {

// The name is what hitName() reports and childByName() looks up, so it should differ within a
// scene.
std::shared_ptr<Quad> quad(const std::string& name, float x, float y, float w, float h) {
    auto q = std::make_shared<Quad>(w, h, Color{});
    q->name = name;
    q->x = x;
    q->y = y;
    return q;
}

class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = std::make_shared<Stage>(480.0f, 320.0f);
        panel = std::make_shared<Container>();
        panel->name = "panel";
        panel->x = 100.0f;
        panel->y = 50.0f;
        panel->scaleX = panel->scaleY = 2.0f;
        // Children added later lie in front, so the order of these two calls decides which one a
        // touch meets. The stage area comes from the panel's offset and scale: front starts at 100
        // + 10 * 2 = 120 and ends at 100 + 30 * 2 = 160 across.
        panel->addChild(quad("back", 0, 0, 100, 100));   // 100..300 x 50..250 on stage
        panel->addChild(quad("front", 10, 10, 20, 20));  // 120..160 x 70..110
        // The floor goes in before the panel, so it lies beneath and catches the touches the panel
        // lets through.
        stage->addChild(quad("floor", 0, 0, 480, 320));
        stage->addChild(panel);
    }
    // Gives an empty string when nothing is hit, which keeps a miss comparable with the expected
    // names.
    std::string hitName(float x, float y) {
        DisplayObject* o = stage->hitTest({x, y});
        return o ? o->name : "";
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Container> panel;
};

TEST_F(TouchTest, HitsTheFrontmostObjectThroughNestedTransforms) {
    struct Case {
        float x, y;
        const char* expected;
    };
    // A point is taken back into the panel's coordinates: (130, 80) becomes ((130 - 100) / 2, (80
    // - 50) / 2) = (15, 15), inside front. (299, 249) becomes (99.5, 99.5), still inside back,
    // while (300, 250) becomes (100, 100) and misses, so right and bottom edges do not belong to
    // an object.
    const Case cases[] = {
        {130, 80, "front"},   // inside the scaled child
        {200, 200, "back"},   // panel, not the child
        {50, 20, "floor"},    // outside the panel
        {299, 249, "back"},   // last point inside the scaled panel
        {300, 250, "floor"},  // just outside it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitName(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(TouchTest, UntouchableAndInvisiblePartsLetTouchesThrough) {
    panel->childByName("front")->touchable = false;
    EXPECT_EQ(hitName(130, 80), "back");
    // Switching off the container covers its children too: back is still touchable itself, yet the
    // touch falls through to the floor.
    panel->touchable = false;
    EXPECT_EQ(hitName(130, 80), "floor");
    panel->touchable = true;
    panel->visible = false;
    EXPECT_EQ(hitName(200, 200), "floor");
}

TEST_F(TouchTest, AClipRectangleHidesWhatLiesOutsideFromTouches) {
    // The rectangle is in the panel's own coordinates. (250, 200) becomes (75, 75), which is
    // inside back but outside the 50-point clip, so the floor gets it.
    panel->clipRect = Rect{0, 0, 50, 50};  // stage 100..200 x 50..150
    EXPECT_EQ(hitName(130, 80), "front");
    EXPECT_EQ(hitName(250, 200), "floor");
}

TEST_F(TouchTest, EventsBubbleFromTheTargetAndAFingerKeepsItsTarget) {
    std::vector<std::string> seen;
    auto front = panel->childByName("front");
    // The phase is logged as its number, 0 for Began, 1 for Moved and 2 for Ended, and the sign
    // tells whether the finger is over the target at that moment.
    front->touched.add([&](const Touch& t) {
        seen.push_back("front:" + std::to_string(static_cast<int>(t.phase)) +
                       (t.overTarget ? "+" : "-"));
    });
    panel->touched.add([&](const Touch& t) {
        seen.push_back("panel:" + std::to_string(static_cast<int>(t.phase)));
    });
    // The target is chosen at Began and kept until Ended. At (400, 300) the floor lies under the
    // finger, yet front and then panel still get the events, now with overTarget false.
    stage->touch(0, TouchPhase::Began, {130, 80});
    stage->touch(0, TouchPhase::Moved, {400, 300});  // far outside, still the same target
    stage->touch(0, TouchPhase::Ended, {400, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"front:0+", "panel:0", "front:1-", "panel:1",
                                              "front:2-", "panel:2"}));
    EXPECT_EQ(stage->fingersDown(), 0u);
}

TEST_F(TouchTest, TwoFingersAreTrackedApart) {
    int frontEvents = 0;
    int floorEvents = 0;
    panel->childByName("front")->touched.add([&](const Touch&) { ++frontEvents; });
    stage->childByName("floor")->touched.add([&](const Touch&) { ++floorEvents; });
    stage->touch(1, TouchPhase::Began, {130, 80});
    stage->touch(2, TouchPhase::Began, {20, 20});
    EXPECT_EQ(stage->fingersDown(), 2u);
    stage->touch(2, TouchPhase::Ended, {20, 20});
    stage->touch(1, TouchPhase::Moved, {131, 81});
    // Front has seen Began and Moved from finger 1, the floor Began and Ended from finger 2.
    // Cancelling then sends front one more event, as finger 1 is still down.
    EXPECT_EQ(frontEvents, 2);
    EXPECT_EQ(floorEvents, 2);
    stage->cancelTouches();
    EXPECT_EQ(frontEvents, 3);
    EXPECT_EQ(stage->fingersDown(), 0u);
}

TEST_F(TouchTest, ATargetRemovedMidTouchGetsNoMoreEvents) {
    int events = 0;
    // This pointer keeps front alive after it leaves the tree, so the unchanged count shows that
    // events stopped and not merely that the object is gone.
    auto front = panel->childByName("front");
    front->touched.add([&](const Touch&) { ++events; });
    stage->touch(0, TouchPhase::Began, {130, 80});
    front->removeFromParent();
    stage->touch(0, TouchPhase::Ended, {130, 80});
    EXPECT_EQ(events, 1);
}

TEST(ButtonTest, TriggersOnlyWhenReleasedOverItAndWhileEnabled) {
    // The frames are passed by address, so they are declared before the stage and the button and
    // are destroyed after them. Their 40x20 size at (100, 100) puts (110, 110) inside the button.
    Frame up;
    up.width = 40.0f;
    up.height = 20.0f;
    Frame down = up;
    auto stage = std::make_shared<Stage>(480.0f, 320.0f);
    auto button = std::make_shared<Button>(&up, &down);
    button->x = 100.0f;
    button->y = 100.0f;
    stage->addChild(button);
    int fired = 0;
    button->triggered.add([&] { ++fired; });

    stage->touch(0, TouchPhase::Began, {110, 110});
    EXPECT_TRUE(button->pressed());
    stage->touch(0, TouchPhase::Ended, {110, 110});
    EXPECT_EQ(fired, 1);

    // Sliding off releases the button at once, and lifting the finger out there must not trigger
    // it.
    stage->touch(0, TouchPhase::Began, {110, 110});
    stage->touch(0, TouchPhase::Moved, {300, 300});
    EXPECT_FALSE(button->pressed());
    stage->touch(0, TouchPhase::Ended, {300, 300});
    EXPECT_EQ(fired, 1);

    button->setEnabled(false);
    stage->touch(0, TouchPhase::Began, {110, 110});
    stage->touch(0, TouchPhase::Ended, {110, 110});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(button->pressed());
}

TEST(ContainerTest, ReparentingAndRemovalKeepTheTreeConsistent) {
    auto a = std::make_shared<Container>();
    auto b = std::make_shared<Container>();
    auto q = quad("q", 5, 5, 10, 10);
    a->addChild(q);
    // No removal from a comes first: adding to a new parent has to take the child out of the old
    // one, or it would sit in two trees.
    b->addChild(q);  // moves it
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(q->parent(), b.get());
    b->addChild(quad("r", 0, 0, 1, 1));
    b->setChildIndex(q.get(), 5);  // clamps to the top
    EXPECT_EQ(b->childIndex(q.get()), 1);
    EXPECT_TRUE(b->removeChild(q.get()));
    // Removing something that is no longer a child reports false and changes nothing. The local
    // pointer keeps q alive, so its parent can still be read afterwards.
    EXPECT_FALSE(b->removeChild(q.get()));
    EXPECT_EQ(q->parent(), nullptr);
}

TEST(ContainerTest, BoundsFollowChildrenTransformsAndSettingTheWidthScales) {
    auto c = std::make_shared<Container>();
    c->addChild(quad("a", 10, 10, 20, 10));
    c->addChild(quad("b", -5, 0, 5, 40));
    // Across, the children span -5 to 30, hence a width of 35; down, b's 0 to 40 contains a's 10
    // to 20. Setting the width to 70 then gives a scale of 70 / 35 = 2.
    const Rect r = c->bounds();
    EXPECT_FLOAT_EQ(r.x, -5.0f);
    EXPECT_FLOAT_EQ(r.w, 35.0f);
    EXPECT_FLOAT_EQ(r.h, 40.0f);
    c->setWidth(70.0f);
    EXPECT_FLOAT_EQ(c->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(c->width(), 70.0f);
}

}  // namespace
}  // namespace pf
