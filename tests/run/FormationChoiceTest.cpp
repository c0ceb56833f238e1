#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/Random.h"
#include "run/FormationPlan.h"

namespace pf::test {
namespace {

using Kind = FormationObject::Kind;

/// A run in flight, stopped one frame before it asks for a formation, with the game's
/// generator reseeded so that the choice draws what a case needs.
class FormationChoiceTest : public RunFixture {
  protected:
    /// Launches a new run and flies to the 29th frame of its cycle.
    void flyToTheChoice() {
        startRun();
        launch();
        for (int i = 0; i < 40 && figures()["_frameCounter"] != 29; ++i) {
            harness->frames(1);
        }
        ASSERT_EQ(figures()["_frameCounter"], 29);
    }

    /// Reseeds the game's generator so that its next draw, the choice, lies in [lo, hi)
    /// and the one after it, an entry 0..5 of the family's table, is `entry` (any when -1).
    void drawNext(double lo, double hi, int entry = -1) {
        for (std::uint64_t seed = 1; seed < 1000000; ++seed) {
            Random r(seed);
            const double choice = r.next();
            if (choice >= lo && choice < hi && (entry < 0 || r.rangeInt(0, 5) == entry)) {
                harness->engine().random().reseed(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << lo << ".." << hi << " then " << entry;
    }

    /// Places `objects` at offsets from the camera's right edge, in this order, and sets
    /// `_nextFormationX` to R + `nextOffset`.
    void placeAhead(std::vector<std::pair<Kind, float>> objects, double nextOffset) {
        const double R = run()->rightEdge();
        FormationPlan p;
        p.family = "test";
        p.cellAnimation = "cancer1";
        p.start = p.nextFormationX = static_cast<std::int32_t>(R + nextOffset);
        for (const auto& [kind, offset] : objects) {
            FormationObject o;
            o.kind = kind;
            o.x = static_cast<float>(R) + offset;
            o.y = 100.0f;
            p.objects.push_back(o);
        }
        run()->placeFormation(p);
    }
};

TEST_F(FormationChoiceTest, SevenInTenChoicesAreCellsThenOrbsThenRocketsAndCellFiveCountsTwice) {
    struct Case {
        double lo, hi;  ///< the range of the choice's draw
        int entry;      ///< the draw 0..5 that follows it
        const char* family;
        int number;  ///< the formation built; for rockets, any salvo
    };
    const Case cases[] = {
        {0.00, 0.30, 0, "cancer", 1},  {0.30, 0.70, 1, "cancer", 2}, {0.30, 0.70, 2, "cancer", 3},
        {0.30, 0.70, 3, "cancer", 4},  {0.30, 0.70, 4, "cancer", 5}, {0.69, 0.70, 5, "cancer", 5},
        {0.70, 0.71, 0, "boob", 1},    {0.84, 0.85, 5, "boob", 6},   {0.85, 0.86, -1, "rocket", 0},
        {0.99, 1.00, -1, "rocket", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi) + " then " +
                     std::to_string(c.entry));
        TearDown();
        SetUp();
        flyToTheChoice();
        ASSERT_EQ(figures()["lastFormation"]["kind"], "");
        drawNext(c.lo, c.hi, c.entry);
        harness->frames(1);
        const auto f = figures();
        EXPECT_EQ(f["lastFormation"]["kind"], c.family);
        if (c.number > 0) {
            EXPECT_EQ(f["lastFormation"]["number"], c.number);
        } else {
            EXPECT_FALSE(f["rockets"].empty());
        }
    }
}

TEST_F(FormationChoiceTest, NothingIsPlacedTooFarAheadOfTheViewOrOfItsFamilysNewest) {
    // Offsets from the camera's right edge R when the choice is made; the view moves a few
    // units a frame, so each case stands 15 units from its limit.
    struct Case {
        const char* what;
        std::vector<std::pair<Kind, float>> ahead;  ///< in the order placed
        double next;                                ///< `_nextFormationX` - R
        double lo, hi;                              ///< the choice's draw
        bool placed;
    };
    const Case cases[] = {
        {"next formation beyond R + 700", {}, 715.0, 0.0, 0.7, false},
        {"next formation short of R + 700", {}, 685.0, 0.0, 0.7, true},
        {"rockets too, beyond R + 700", {}, 715.0, 0.85, 1.0, false},
        {"newest cell beyond R + 500", {{Kind::Cancer, 515.0f}}, 0.0, 0.0, 0.7, false},
        {"newest cell short of R + 500", {{Kind::Cancer, 485.0f}}, 0.0, 0.0, 0.7, true},
        {"only the newest cell counts",
         {{Kind::Cancer, 900.0f}, {Kind::Cancer, 300.0f}},
         0.0,
         0.0,
         0.7,
         true},
        {"newest orb beyond R + 500", {{Kind::Boob, 515.0f}}, 0.0, 0.7, 0.85, false},
        {"newest orb short of R + 500", {{Kind::Boob, 485.0f}}, 0.0, 0.7, 0.85, true},
        {"an orb does not hold back cells", {{Kind::Boob, 515.0f}}, 0.0, 0.0, 0.7, true},
        {"a cell does not hold back orbs", {{Kind::Cancer, 515.0f}}, 0.0, 0.7, 0.85, true},
        {"nothing holds back rockets",
         {{Kind::Cancer, 515.0f}, {Kind::Boob, 515.0f}},
         0.0,
         0.85,
         1.0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        flyToTheChoice();
        placeAhead(c.ahead, c.next);
        const auto before = figures();
        drawNext(c.lo, c.hi);
        harness->frames(1);
        const auto f = figures();
        if (!c.placed) {
            EXPECT_EQ(f["lastFormation"]["kind"], "test");
            EXPECT_EQ(f["_nextFormationX"], before["_nextFormationX"]);
            EXPECT_EQ(f["boobs"].size(), before["boobs"].size());
            EXPECT_EQ(f["cancers"].size(), before["cancers"].size());
            EXPECT_EQ(f["groundCancers"].size(), before["groundCancers"].size());
            EXPECT_TRUE(f["rockets"].empty());
            continue;
        }
        const char* family = c.lo >= 0.85 ? "rocket" : (c.lo >= 0.7 ? "boob" : "cancer");
        EXPECT_EQ(f["lastFormation"]["kind"], family);
        EXPECT_NE(f["_nextFormationX"], before["_nextFormationX"]);
    }
}

}  // namespace
}  // namespace pf::test
