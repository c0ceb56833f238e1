/*
 * Sends touches through a stage to a paged scroller and a page indicator, and checks which page
 * results and whether a button inside still gets its click. The scroller's tweens run on a virtual
 * clock that only settle moves, so a drag takes no time and the page change it starts is finished
 * by calling settle afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Frame.h"
#include "engine/PageIndicator.h"
#include "engine/Quad.h"
#include "engine/ScrollContainer.h"
#include "engine/Stage.h"
#include "engine/Tweens.h"

namespace pf {
namespace {

class ScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = std::make_shared<Stage>(480.0f, 320.0f);
        scroller = std::make_shared<ScrollContainer>(tweens, 300.0f, 100.0f);
        scroller->x = 50.0f;
        scroller->y = 50.0f;
        // Four pages of content, a button on the first.
        scroller->content().addChild(std::make_shared<Quad>(1000.0f, 100.0f, Color{}));
        card.width = 80.0f;
        card.height = 40.0f;
        button = std::make_shared<Button>(&card, &card);
        button->x = 10.0f;
        button->y = 10.0f;
        scroller->content().addChild(button);
        button->triggered.add([this] { ++clicks; });
        stage->addChild(scroller);
    }
    void settle() {
        // The clock goes first and one millisecond beyond the throw, so that a single update finds
        // the movement at its end.
        clock.advance(ScrollContainer::kPageThrowMs + 1.0);
        tweens.update();
    }
    void drag(float fromX, float toX, int steps) {
        // The moves are evenly spaced at a height of 70, which crosses the button: on the stage it
        // covers 60..140 by 60..100.
        stage->touch(0, TouchPhase::Began, {fromX, 70.0f});
        for (int i = 1; i <= steps; ++i) {
            stage->touch(
                0, TouchPhase::Moved,
                {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), 70.0f});
        }
        stage->touch(0, TouchPhase::Ended, {toX, 70.0f});
    }

    Clock clock{Clock::Mode::Virtual};
    Tweens tweens{clock};
    std::shared_ptr<Stage> stage;
    std::shared_ptr<ScrollContainer> scroller;
    std::shared_ptr<Button> button;
    Frame card;
    int clicks = 0;
};

TEST_F(ScrollTest, ATapReachesTheButtonButADragDoesNot) {
    // 1000 points of content in a view 300 wide make 3.33 pages, rounded up to 4.
    EXPECT_EQ(scroller->pageCount(), 4);
    drag(70.0f, 72.0f, 1);  // within the threshold: a tap
    EXPECT_EQ(clicks, 1);
    drag(70.0f, 20.0f, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ScrollTest, DragsSettleOnTheNearestPageOrFollowAThrow) {
    int changes = 0;
    scroller->pageChanged.add([&](int) { ++changes; });
    drag(300.0f, 200.0f, 10);  // a third of a page, slowly: but still a throw to the left
    settle();
    EXPECT_EQ(scroller->currentPage(), 1);
    EXPECT_FLOAT_EQ(scroller->scrollX(), 300.0f);
    scroller->scrollToPage(9, false);  // clamped to the last page
    EXPECT_EQ(scroller->currentPage(), 3);
    // The last page starts at 3 * 300 = 900, although the content ends at 1000; it is not pulled
    // back to 700.
    EXPECT_FLOAT_EQ(scroller->scrollX(), 900.0f);
    // One point a move, against ten in the first drag.
    drag(100.0f, 60.0f, 40);  // slow and short: back to where it was
    settle();
    EXPECT_EQ(scroller->currentPage(), 3);
    // Page 0 to 1 and 1 to 3 count; springing back to page 3 does not notify.
    EXPECT_EQ(changes, 2);
}

TEST(PageIndicatorTest, TouchesEitherSideOfTheCurrentPageStepThroughThePages) {
    Frame dot;
    dot.width = 8.0f;
    dot.height = 8.0f;
    auto stage = std::make_shared<Stage>(480.0f, 320.0f);
    auto ind = std::make_shared<PageIndicator>(&dot, &dot, 10.0f);
    ind->setPageCount(4);  // dots at 0, 18, 36, 54
    stage->addChild(ind);
    std::vector<int> chosen;
    ind->changed.add([&](int p) { chosen.push_back(p); });
    // Three steps of 18 (a dot of 8 and a gap of 10) plus the last dot: 3 * 18 + 8 = 62.
    EXPECT_FLOAT_EQ(ind->width(), 62.0f);
    auto tap = [&](float x) {
        stage->touch(0, TouchPhase::Began, {x, 4.0f});
        stage->touch(0, TouchPhase::Ended, {x, 4.0f});
    };
    // A touch steps one page towards its side instead of jumping to the dot under it: 50 lies over
    // no chosen target but right of the current dot, so it gives 1, then 2.
    tap(50.0f);
    tap(50.0f);
    tap(2.0f);
    tap(2.0f);
    tap(2.0f);  // already on the first page: nothing
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 1, 0}));
}

}  // namespace
}  // namespace pf
