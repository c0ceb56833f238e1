/*
 * Checks the layouts that Formations draws for orbs (`boobFormation`) and for cells and acid
 * (`cancerFormation`), without a run in progress. A test seeds a Random, builds a Formations on it
 * with the band's limits and a callback giving the acid's height, asks for a formation by number
 * and inspects the returned FormationPlan. The order of the plan's objects is part of what is
 * tested: the arrow's tip, the star's centre and the acid are found by index. Random layouts are
 * tried over many fixed seeds, so a failure comes back with the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/Random.h"
#include "run/Formations.h"

namespace pf::test {
namespace {

using Kind = FormationObject::Kind;

// Starts inside out, so the first object measured sets all four sides. If nothing is measured,
// left stays above right.
struct Box {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};

// Measures centres, not outlines: the orbs' or cells' own size is not included. Check with `count`
// first where a kind may be absent, or the result is the inside-out box.
Box boxOf(const FormationPlan& p, Kind kind) {
    Box b;
    for (const auto& o : p.objects) {
        if (o.kind == kind) {
            b.left = std::min(b.left, o.x);
            b.right = std::max(b.right, o.x);
            b.top = std::min(b.top, o.y);
            b.bottom = std::max(b.bottom, o.y);
        }
    }
    return b;
}

int count(const FormationPlan& p, Kind kind) {
    return static_cast<int>(std::count_if(p.objects.begin(), p.objects.end(),
                                          [kind](const auto& o) { return o.kind == kind; }));
}

constexpr int kMinY = 12;
constexpr int kMaxY = 298;
// The fraction shows that starts are cut to whole units: R + 50 is 1050.25, and the expected start
// is 1050.
constexpr double kR = 1000.25;

struct Band {
    bool insideTop;     ///< no centre above minY
    bool insideBottom;  ///< no centre below maxY
};

TEST(FormationsTest, EveryFormationStaysInTheBandExceptTheTallColumns) {
    // The formation family, its number, and where its centres must lie.
    struct Case {
        bool orbs;
        int number;
        Band band;
        int minObjects;
        int maxObjects;
    };
    // Orb formations 2 and 5 are left out because they may leave the band; the next test covers
    // them. The arrow's limits come from its shape: two rows of 7 to 11 orbs plus six fins make 20
    // to 28.
    const Case cases[] = {
        {true, 1, {true, true}, 4, 36},  {true, 3, {true, true}, 4, 25},
        {true, 4, {true, true}, 20, 28}, {true, 6, {true, true}, 14, 14},
        {false, 1, {true, true}, 3, 42}, {false, 2, {true, true}, 3, 42},
        {false, 3, {true, true}, 1, 21}, {false, 4, {true, true}, 1, 21},
        {false, 5, {true, true}, 1, 9},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Random r(seed);
            Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
            const FormationPlan p =
                c.orbs ? f.boobFormation(c.number, kR, 0) : f.cancerFormation(c.number, kR, 0);
            const int n = static_cast<int>(p.objects.size());
            ASSERT_GE(n, c.minObjects) << c.number << " seed " << seed;
            ASSERT_LE(n, c.maxObjects) << c.number << " seed " << seed;
            for (const auto& o : p.objects) {
                if (o.kind == Kind::Acid) {
                    // The acid's height must be exactly what the callback returned, so it is
                    // exempt from the band check below.
                    EXPECT_EQ(o.y, 279.0f);
                    continue;
                }
                // The orbs beside a block of cells follow the block and may leave the band.
                if (o.kind == Kind::Cancer || c.orbs || c.number == 4) {
                    ASSERT_GE(o.y, kMinY - 0.01f) << c.orbs << c.number << " seed " << seed;
                    ASSERT_LE(o.y, kMaxY + 0.01f) << c.orbs << c.number << " seed " << seed;
                }
                // Orbs that come first in cell formation 2 begin left of the start.
                if (c.orbs || c.number != 2) {
                    // The one unit of slack covers the start's lost fraction: 1050 is below
                    // 1050.25 but above 1049.25.
                    ASSERT_GE(o.x, kR + 50.0 - 1.0) << c.number;
                }
            }
            // The gap after the formation is drawn from the last object placed.
            float last = -1e9f;
            for (const auto& o : p.objects) {
                last = std::max(last, o.x);
            }
            if (c.orbs) {
                // The last object in the list need not be the rightmost. The arrow ends with a fin
                // two spacings left of its tip, and the gap is measured from that fin.
                const float lastPlaced = p.objects.back().x;
                EXPECT_GE(p.nextFormationX, static_cast<int>(lastPlaced) + 200);
                EXPECT_LE(p.nextFormationX, static_cast<int>(lastPlaced) + 600);
            } else if (c.number != 3 && c.number != 4) {  // those go from their acid
                EXPECT_GE(p.nextFormationX, static_cast<int>(last) + 250) << c.number;
                EXPECT_LE(p.nextFormationX, static_cast<int>(last) + 600) << c.number;
            }
        }
    }
}

TEST(FormationsTest, TheTallColumnsAndTallestStaircasesRunBeyondTheBand) {
    int staircasesBeyond = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Random r(seed);
        Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const FormationPlan p = f.boobFormation(2, kR, 0);
        // Ten rows of whole columns, so the count must divide by ten.
        ASSERT_EQ(p.objects.size() % 10, 0u);
        const Box b = boxOf(p, Kind::Boob);
        EXPECT_EQ(b.bottom - b.top, 387.0f);  // ten rows 43 apart
        // The top row is drawn between the two bounds, whichever is larger.
        EXPECT_GE(b.top, static_cast<float>(kMaxY - 387));
        // The top lies between 298 - 387 = -89 and 12. At -89 the bottom is exactly 298, and at 12
        // it is 399, so the column reaches at least one edge of the band.
        EXPECT_LE(b.top, static_cast<float>(kMinY));
        EXPECT_GE(b.bottom, static_cast<float>(kMaxY));
        // A second generator with the same seed keeps the staircase independent of how many
        // numbers the tall columns drew.
        Random r5(seed);
        Formations f5(r5, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const Box s = boxOf(f5.boobFormation(5, kR, 0), Kind::Boob);
        if (s.top < kMinY || s.bottom > kMaxY) {
            ++staircasesBeyond;
        }
    }
    // Only some staircases are tall enough to leave the band, so the test asks for at least one
    // among the 300 seeds.
    EXPECT_GT(staircasesBeyond, 0);
}

TEST(FormationsTest, TheArrowGainsItsSixFinsInOrderAroundItsTip) {
    Random r(7);
    Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
    const FormationPlan p = f.boobFormation(4, kR, 0);
    // The plan lists the upper row, the lower row, then the six fins. With 20 objects that gives
    // (20 - 6) / 2 = 7 columns, and the tip is object 13.
    const int columns = (static_cast<int>(p.objects.size()) - 6) / 2;
    ASSERT_GE(columns, 7);
    ASSERT_LE(columns, 11);
    const float s = p.objects[1].x - p.objects[0].x;
    const FormationObject& tip = p.objects[static_cast<std::size_t>(2 * columns - 1)];
    EXPECT_EQ(tip.y - p.objects[0].y, s);  // the lower row's right end
    // Offsets from the tip in spacings, x then y, in the order the fins are placed. The upper row
    // is at -1, so the fins above it start at -2, mirroring those that start at 1 below.
    const float fins[6][2] = {{-1, 1}, {-2, 1}, {-2, 2}, {-1, -2}, {-2, -2}, {-2, -3}};
    for (int k = 0; k < 6; ++k) {
        const FormationObject& o = p.objects[static_cast<std::size_t>(2 * columns + k)];
        EXPECT_EQ(o.x, tip.x + fins[k][0] * s) << k;
        EXPECT_EQ(o.y, tip.y + fins[k][1] * s) << k;
        EXPECT_FALSE(o.bobs);
    }
    // Centred in the band: top = nearest(12 + 143 - (46 + gap) / 2).
    const int gap = static_cast<int>(s) - 23;
    // 143 is half the band's height of 286, and 46 + gap is the height of two rows of 23. A
    // spacing of 31 means a gap of 8, so the top is 155 - 27 = 128.
    EXPECT_EQ(p.objects[0].y, static_cast<float>(Formations::nearest(155.0 - (46.0 + gap) / 2.0)));
    EXPECT_EQ(p.nextFormationX - static_cast<int>(p.objects.back().x) >= 200, true);
}

TEST(FormationsTest, TheStarHoldsFourteenOrbsOnThirteenSpotsAndOnlyItsDiagonalsBob) {
    Random r(3);
    Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
    const FormationPlan p = f.boobFormation(6, kR, 0);
    ASSERT_EQ(p.objects.size(), 14u);
    std::set<std::pair<float, float>> spots;
    for (const auto& o : p.objects) {
        spots.insert({o.x, o.y});
    }
    // The two bars cross at the centre and each places an orb there, so the set of positions is
    // one smaller than the list.
    EXPECT_EQ(spots.size(), 13u);
    const float s = p.objects[1].x - p.objects[0].x;
    const FormationObject& centre = p.objects[2];
    EXPECT_EQ(p.objects[7].x, centre.x);  // the vertical bar's middle, on the same spot
    EXPECT_EQ(p.objects[7].y, centre.y);
    // Each row holds a diagonal's direction in spacings, then its bob in plain units. Both point
    // the same way, so the diagonals move outwards from the centre.
    const float out[4][4] = {{-1, -1, -5, -5}, {-1, 1, -5, 5}, {1, -1, 5, -5}, {1, 1, 5, 5}};
    for (int d = 0; d < 4; ++d) {
        const FormationObject& o = p.objects[static_cast<std::size_t>(10 + d)];
        EXPECT_EQ(o.x, centre.x + out[d][0] * s) << d;
        EXPECT_EQ(o.y, centre.y + out[d][1] * s) << d;
        EXPECT_TRUE(o.bobs);
        EXPECT_EQ(o.bobDelay, 0.0);
        EXPECT_EQ(o.bobX, o.x + out[d][2]);
        EXPECT_EQ(o.bobY, o.y + out[d][3]);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(p.objects[static_cast<std::size_t>(i)].bobs);
    }
}

TEST(FormationsTest, StartsRespectTheNextFormationXAndTheRightEdge) {
    struct Case {
        bool orbs;
        int number;
        std::int32_t next;
        std::int32_t start;
    };
    // The start is the larger of `next` and the formation's own distance from the right edge: 50
    // for orb formation 1 and cell formation 1, 100 for cell formations 3 to 5. The pair 1099 and
    // 1101 tests both sides of 1100.
    const Case cases[] = {
        {true, 1, 0, 1050},  {true, 1, 5000, 5000}, {false, 1, 0, 1050},    {false, 3, 0, 1100},
        {false, 4, 0, 1100}, {false, 5, 0, 1100},   {false, 5, 1099, 1100}, {false, 5, 1101, 1101},
    };
    for (const Case& c : cases) {
        Random r(11);
        Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const FormationPlan p = c.orbs ? f.boobFormation(c.number, kR, c.next)
                                       : f.cancerFormation(c.number, kR, c.next);
        EXPECT_EQ(p.start, c.start) << c.orbs << c.number << " " << c.next;
    }
}

TEST(FormationsTest, BobbingDelaysRippleAsEachFormationSays) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random r(seed);
        Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const FormationPlan grid = f.boobFormation(1, kR, 0);
        const float s1 = grid.objects.size() > 1 ? grid.objects[1].x - grid.objects[0].x : 0.0f;
        for (const auto& o : grid.objects) {
            // Recovers the column from x, so the delay grows from left to right: column 2 waits
            // 0.6.
            const double column = (o.x - grid.start) / s1;
            EXPECT_NEAR(o.bobDelay, column * 0.3, 1e-9);
            EXPECT_EQ(o.bobY, o.y - 5.0f);
        }
        const FormationPlan square = f.boobFormation(3, kR, 0);
        const float s3 = square.objects[1].x - square.objects[0].x;
        const float top = square.objects[0].y;
        for (const auto& o : square.objects) {
            // Column and row add up, so orbs on the same rising diagonal bob together: column 2,
            // row 1 and column 1, row 2 both wait 0.9.
            const double steps = (o.x - square.start) / s3 + (o.y - top) / s3;
            EXPECT_NEAR(o.bobDelay, steps * 0.3, 1e-6);
        }
    }
}

TEST(FormationsTest, CellFormationTwoPlacesItsOrbsLeftOrRightOfTheCells) {
    int orbsFirst = 0;
    int cellsFirst = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random r(seed);
        Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const FormationPlan p = f.cancerFormation(2, kR, 0);
        ASSERT_GT(p.objects.size(), 0u);
        // Either block can come out empty. Its box would then be inside out and the comparisons
        // below meaningless, so such seeds are passed over.
        if (count(p, Kind::Cancer) == 0 || count(p, Kind::Boob) == 0) {
            continue;
        }
        const Box cells = boxOf(p, Kind::Cancer);
        const Box orbs = boxOf(p, Kind::Boob);
        EXPECT_EQ(cells.top, orbs.top);  // the same top y
        if (orbs.right < cells.left) {
            ++orbsFirst;
        } else {
            EXPECT_GT(orbs.left, cells.right);
            ++cellsFirst;
        }
        // Orbs first: the start moves right by half the orbs' width, the orbs begin a
        // whole width left of it; cells first: the orbs follow the cells' columns.
        EXPECT_GE(cells.left, static_cast<float>(kR + 50.0 - 1.0));
    }
    // Both counters must move, or one of the two arrangements would have gone untested.
    EXPECT_GT(orbsFirst, 0);
    EXPECT_GT(cellsFirst, 0);
}

TEST(FormationsTest, AcidLiesUnderTheMiddleOfItsBlockAndSetsTheNextStart) {
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        for (int number : {3, 4}) {
            Random r(seed);
            Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
            const FormationPlan p = f.cancerFormation(number, kR, 0);
            ASSERT_EQ(count(p, Kind::Acid), 1);
            // The acid must be placed last, after its block, even when it is the plan's only
            // object.
            const FormationObject& acid = p.objects.back();
            EXPECT_EQ(acid.kind, Kind::Acid);
            EXPECT_GE(p.nextFormationX, static_cast<int>(acid.x) + 300);
            EXPECT_LE(p.nextFormationX, static_cast<int>(acid.x) + 600);
            if (number == 3) {
                EXPECT_EQ(count(p, Kind::Boob), 0);
                if (count(p, Kind::Cancer) > 0) {
                    EXPECT_EQ(boxOf(p, Kind::Cancer).top, static_cast<float>(kMinY));
                }
            } else {
                EXPECT_EQ(count(p, Kind::Cancer), 0);
            }
        }
    }
}

TEST(FormationsTest, TheCellAnimationSharesComeOutAsTheirChancesGive) {
    Random r(5);
    Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
    std::map<std::string, int> seen;
    // With 40000 draws the standard error of a share is below 0.0025, so the 0.01 tolerance leaves
    // about four of them. The expected shares add up to 1, equal to chances of 25%, then 45%, then
    // 75% taken in turn, with the rest for cancer1: 0.75 * 0.55 * 0.25 = 0.103125.
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        ++seen[f.cellAnimation()];
    }
    EXPECT_NEAR(seen["cancer2"] / double(n), 0.25, 0.01);
    EXPECT_NEAR(seen["cancer3"] / double(n), 0.3375, 0.01);
    EXPECT_NEAR(seen["cancer4"] / double(n), 0.309375, 0.01);
    EXPECT_NEAR(seen["cancer1"] / double(n), 0.103125, 0.01);
}

}  // namespace
}  // namespace pf::test
