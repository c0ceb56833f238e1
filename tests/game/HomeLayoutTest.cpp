#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/TextField.h"

namespace pf::test {
namespace {

using HomeLayoutTest = GameFixture;

struct Screen {
    int w, h;
};

// The landscape screens the game must look right on (device pixels), and two in between:
// 1400 × 1000 gives a point height that is not a whole number, 2200 × 1000 a wide screen
// whose background overflows less than at 20:9.
constexpr Screen kScreens[] = {
    {480, 320},   {800, 480},   {960, 640},   {1136, 640},  {1280, 720},
    {1334, 750},  {1920, 1080}, {2340, 1080}, {2400, 1080}, {2048, 1536},
    {2560, 1600}, {1400, 1000}, {2200, 1000},
};

// Pairs drawn one on the other on purpose: a part of the daily fight area on its frame, the
// percentage's glyph cells reaching over the top of the bar below it, the close button on its
// plate, sheep 2 peeking out from behind the missions and store buttons and sheep 1 floating
// behind the caption under the distance button.
const std::set<std::pair<std::string, std::string>> kDrawnOnPurpose = {
    {"homeIconBg", "cloudPicture"}, {"homeIconBg", "dailyPercent"}, {"homeIconBg", "homeBar2"},
    {"homeIconBg", "barClip"},      {"homeBar2", "barClip"},        {"dailyPercent", "homeBar2"},
    {"dailyPercent", "barClip"},    {"closeBg", "closeBtn"},        {"sheep2", "missionsBtn"},
    {"sheep2", "storeBtn"},         {"sheep1", "distanceCaption"},
};

bool drawnOnPurpose(const std::string& a, const std::string& b) {
    return kDrawnOnPurpose.contains({a, b}) || kDrawnOnPurpose.contains({b, a});
}

/// What an element covers on the stage. A text covers its glyphs, not its whole box: the
/// rest of a box is empty.
Rect onStage(const DisplayObject& o) {
    const Affine m = o.globalTransform();
    if (const auto* tf = dynamic_cast<const TextField*>(&o)) {
        return m.applyBounds(tf->inkBounds());
    }
    return m.applyBounds(o.localBounds());
}

std::string str(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") to (" << r.right() << ", " << r.bottom() << ")";
    return s.str();
}

TEST_F(HomeLayoutTest, NoTwoElementsOverlapAndAllLieOnTheScreen) {
    std::time_t now = std::time(nullptr);
    const std::tm today = *std::localtime(&now);
    for (const Screen& screen : kScreens) {
        const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
        SCOPED_TRACE(size);
        TearDown();
        SetUp();
        // The widest balance at the full size, and a part-filled bar.
        start({{"boobsCollected", 123456789012.0},
               {"dailyBoobsCollectData",
                {{"month", today.tm_mon}, {"day", today.tm_mday}, {"todaysBoobsCollected", 500}}}},
              nullptr, screen.w, screen.h);
        Engine& engine = harness->engine();
        State* home = engine.state();
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(home->stateName(), "HomePageState");
        const float W = engine.stage().stageWidth();
        const float H = engine.stage().stageHeight();

        // Everything drawn, over the decorations' whole idle motion. The motion is followed
        // on the clock and the tweens alone: a drawn frame at the big sizes takes tens of
        // milliseconds, and five seconds cover every swing, delay included.
        std::vector<std::string> order;
        std::map<std::string, Rect> covered;
        for (int step = 0; step <= 300; ++step) {
            if (step > 0) {
                engine.clock().advance(1000.0 / 60.0);
                engine.tweens().update();
            }
            for (std::size_t i = 0; i < home->numChildren(); ++i) {
                const DisplayObject& o = *home->childAt(i);
                // The background is what everything is drawn on.
                if (!o.visible || o.alpha <= 0.0f || o.name == "homeBg") {
                    continue;
                }
                const Rect r = onStage(o);
                if (r.empty()) {
                    continue;
                }
                ASSERT_FALSE(o.name.empty()) << "an element without a name at " << str(r);
                auto [it, added] = covered.try_emplace(o.name, r);
                if (added) {
                    order.push_back(o.name);
                } else {
                    it->second = it->second.united(r);
                }
            }
        }
        EXPECT_GE(order.size(), 20u);

        for (const std::string& name : order) {
            const Rect& r = covered[name];
            // The close button's plate is a tab hanging from the top right corner: it is
            // meant to be cut off by both edges there, and must reach both.
            if (name == "closeBg") {
                EXPECT_TRUE(r.x >= 0.0f && r.y <= 0.0f && r.right() >= W && r.bottom() <= H)
                    << "the close plate leaves the corner: " << str(r);
                continue;
            }
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.right() <= W && r.bottom() <= H)
                << name << " leaves the " << W << " x " << H << " screen: " << str(r);
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                const Rect& a = covered[order[i]];
                const Rect& b = covered[order[j]];
                if (!a.intersected(b).empty() && !drawnOnPurpose(order[i], order[j])) {
                    ADD_FAILURE() << order[i] << " " << str(a) << " overlaps " << order[j] << " "
                                  << str(b);
                }
            }
        }
        const Rect bg = onStage(*home->childByName("homeBg"));
        EXPECT_TRUE(bg.x <= 0.0f && bg.y <= 0.0f && bg.right() >= W && bg.bottom() >= H)
            << "the background leaves part of the screen bare: " << str(bg);
    }
}

}  // namespace
}  // namespace pf::test
