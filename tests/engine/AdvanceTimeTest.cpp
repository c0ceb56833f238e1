#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Frame.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"

namespace pf {
namespace {

/// A display object with a time of its own, which logs every advance.
class Ticking : public DisplayObject {
  public:
    Ticking(std::string name, std::vector<std::string>& log) : _log(log) {
        this->name = std::move(name);
        setAdvancesTime(true);
    }
    void render(RenderContext&, const Affine&, float) override {}
    void advanceTime(double seconds) override {
        _log.push_back(name);
        if (onAdvance) {
            onAdvance(seconds);
        }
    }
    void stopTicking() { setAdvancesTime(false); }
    std::function<void(double)> onAdvance;

  private:
    std::vector<std::string>& _log;
};

class AdvanceTimeTest : public ::testing::Test {
  protected:
    AdvanceTimeTest() {
        for (Frame& f : frames) {
            f.width = 10.0f;
            f.height = 10.0f;
            clipFrames.push_back(&f);
        }
    }
    std::shared_ptr<Ticking> ticking(const std::string& n) {
        return std::make_shared<Ticking>(n, log);
    }
    std::shared_ptr<Container> box() { return std::make_shared<Container>(); }
    std::shared_ptr<Image> picture() { return std::make_shared<Image>(&frames[0]); }
    /// A clip of four frames at 60 frames per second: each 1/60 s shows the next frame.
    std::shared_ptr<MovieClip> clip() { return std::make_shared<MovieClip>(clipFrames, 60.0); }
    void tick() { root.advanceTime(1.0 / 60.0); }

    Frame frames[4];
    std::vector<const Frame*> clipFrames;
    std::vector<std::string> log;
    Container root;
};

TEST_F(AdvanceTimeTest, ClipsAnywhereInTheTreeAdvanceOnceAFrameHiddenOrNot) {
    auto outer = box();
    auto inner = box();
    auto deep = clip();
    auto hidden = clip();
    hidden->visible = false;
    auto shallow = clip();
    root.addChild(picture());
    root.addChild(outer);
    outer->addChild(picture());
    outer->addChild(inner);
    inner->addChild(deep);
    inner->addChild(picture());
    outer->addChild(hidden);
    root.addChild(shallow);
    root.addChild(picture());
    EXPECT_EQ(root.timedObjects(), 3u);
    tick();
    tick();
    for (const auto& c : {deep, hidden, shallow}) {
        EXPECT_EQ(c->currentFrame(), 2u);
    }
}

TEST_F(AdvanceTimeTest, CountsFollowAddingRemovingAndMovingParts) {
    // top holds a (a picture and the clip c) and b (two clips).
    struct Case {
        const char* what;
        std::function<void(Container& a, Container& b, const std::shared_ptr<MovieClip>& c)> change;
        bool advances;  ///< c still gets its time from top
        std::uint32_t a;
        std::uint32_t b;
        std::uint32_t top;
    };
    const Case cases[] = {
        {"removed from its parent",
         [](Container& a, Container&, const auto& c) { a.removeChild(c.get()); }, false, 0, 2, 2},
        {"its parent taken off the tree",
         [](Container& a, Container&, const auto&) { a.removeFromParent(); }, false, 1, 2, 2},
        {"its parent emptied", [](Container& a, Container&, const auto&) { a.removeChildren(); },
         false, 0, 2, 2},
        {"moved to the other part", [](Container&, Container& b, const auto& c) { b.addChild(c); },
         true, 0, 3, 3},
        {"added again to its parent",
         [](Container& a, Container&, const auto& c) { a.addChildAt(c, 0); }, true, 1, 2, 3},
        {"its parent moved under the other part",
         [](Container& a, Container& b, const auto&) { b.addChild(a.shared_from_this()); }, true, 1,
         3, 3},
    };
    for (const Case& k : cases) {
        Container top;
        auto a = box();
        auto b = box();
        auto c = clip();
        a->addChild(picture());
        a->addChild(c);
        b->addChild(clip());
        b->addChild(clip());
        top.addChild(a);
        top.addChild(b);
        ASSERT_EQ(top.timedObjects(), 3u) << k.what;
        k.change(*a, *b, c);
        EXPECT_EQ(a->timedObjects(), k.a) << k.what;
        EXPECT_EQ(b->timedObjects(), k.b) << k.what;
        EXPECT_EQ(top.timedObjects(), k.top) << k.what;
        top.advanceTime(1.0 / 60.0);
        EXPECT_EQ(c->currentFrame(), k.advances ? 1u : 0u) << k.what;
    }
}

TEST_F(AdvanceTimeTest, ObjectsThatStopTickingAreLeftOutAndTheWalkKeepsListOrder) {
    auto a = ticking("a");
    auto b = ticking("b");
    auto c = ticking("c");
    auto mid = box();
    root.addChild(a);
    root.addChild(mid);
    mid->addChild(picture());
    mid->addChild(b);
    root.addChild(picture());
    root.addChild(c);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    log.clear();
    b->stopTicking();
    EXPECT_EQ(mid->timedObjects(), 0u);
    root.setChildIndex(c.get(), 0);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
}

TEST_F(AdvanceTimeTest, ChangesMadeByACallbackDuringTheWalkAreSeenAsAPlainWalkWouldSeeThem) {
    // The first object adds a ticking object at the end and moves itself behind the
    // others: in the same walk the index reaches both again.
    auto first = ticking("first");
    auto second = ticking("second");
    auto late = ticking("late");
    bool changed = false;
    first->onAdvance = [&](double) {
        if (!changed) {
            changed = true;
            root.addChild(late);
            root.setChildIndex(first.get(), root.numChildren() - 1);
        }
    };
    root.addChild(first);
    root.addChild(picture());
    root.addChild(second);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late", "first"}));

    // An object that takes itself off the list during its advance leaves a consistent tree.
    log.clear();
    second->onAdvance = [&](double) { second->removeFromParent(); };
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(root.timedObjects(), 2u);  // late and first
}

TEST_F(AdvanceTimeTest, AClipThatEndsAndRemovesItselfStopsCountingAndTheNextAdvancesOn) {
    auto once = clip();
    once->loop = false;
    auto after = clip();
    int completions = 0;
    once->onComplete = [&] {
        ++completions;
        once->removeFromParent();
    };
    root.addChild(once);
    root.addChild(after);
    for (int i = 0; i < 6; ++i) {
        tick();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(once->parent(), nullptr);
    EXPECT_EQ(root.timedObjects(), 1u);
    // The walk goes by index: in the frame the first clip leaves, the next one moves into
    // its place and gets its time from the next frame on, so five of six frames.
    EXPECT_EQ(after->currentFrame(), 1u);
}

}  // namespace
}  // namespace pf
