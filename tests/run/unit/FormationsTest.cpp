/*
 * Builds formation plans from seeded random generators and checks where the orbs, cells and acid
 * lie, how the bobbing delays ripple and where the next formation may start. Counts, gaps and
 * directions are drawn at random, so the tests sweep many seeds, recover the drawn values from the
 * coordinates of the placed objects and then work out what the rest of the plan must be. Several
 * of them index into the plan directly and so depend on the order in which a formation adds its
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "run/Formations.h"

namespace pf::test {
namespace {

using Kind = FormationObject::Kind;

// Bounds of object positions, not of their drawn size. It starts inside out, so the first object
// sets all four sides; with no object it stays that way, with left far greater than right.
struct Box {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};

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

/// The distinct values of one coordinate of a family's objects, smallest first.
std::vector<float> distinct(const FormationPlan& p, Kind kind, bool xs) {
    // The set merges values that are exactly equal, so counting rows or columns this way needs the
    // objects of one row or column to share an identical float.
    std::set<float> values;
    for (const auto& o : p.objects) {
        if (o.kind == kind) {
            values.insert(xs ? o.x : o.y);
        }
    }
    return {values.begin(), values.end()};
}

/// Place of `v` among `values` (0 for the smallest).
int rankOf(const std::vector<float>& values, float v) {
    // Needs the sorted, duplicate-free list that distinct() returns. Among 10, 53 and 96 the value
    // 53 has rank 1; a value that is not in the list would get the rank of the next larger one.
    return static_cast<int>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
}

constexpr int kMinY = 12;
constexpr int kMaxY = 298;
// The right edge from which starts are measured. Its quarter shows whether a start is made whole:
// 50 units further is 1050.25, and the plans start at 1050.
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
    // Orb formations 2 and 5 are left out because they may leave the band; the next test takes
    // them. The object counts follow from the shapes: the arrow is two rows of 7 to 11 orbs plus
    // six fins, hence 20 to 28.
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
            // The last argument supplies the acid's height. A constant keeps it independent of the
            // theme and takes no draw from the generator.
            Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
            const FormationPlan p =
                c.orbs ? f.boobFormation(c.number, kR, 0) : f.cancerFormation(c.number, kR, 0);
            const int n = static_cast<int>(p.objects.size());
            ASSERT_GE(n, c.minObjects) << c.number << " seed " << seed;
            ASSERT_LE(n, c.maxObjects) << c.number << " seed " << seed;
            for (const auto& o : p.objects) {
                // The acid's height comes from the callback, so it is matched exactly and skips
                // the band and start checks.
                if (o.kind == Kind::Acid) {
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
                    // The one unit of slack covers the fraction dropped from the start: 1050 lies
                    // a little left of 1050.25.
                    ASSERT_GE(o.x, kR + 50.0 - 1.0) << c.number;
                }
            }
            // The gap after the formation is drawn from the last object placed.
            float last = -1e9f;
            for (const auto& o : p.objects) {
                last = std::max(last, o.x);
            }
            if (c.orbs) {
                // An orb formation measures its gap from the object added last, which need not be
                // the rightmost. The arrow ends with a fin two spacings left of its tip, so
                // measuring from the tip would give the wrong range.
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
        // Ten rows 43 apart span 9 * 43 = 387, more than the band's 286, so the block cannot fit.
        // Its top row lies between 298 - 387 = -89 and 12, which puts the bottom row between 298
        // and 399: the columns cover the band from end to end.
        ASSERT_EQ(p.objects.size() % 10, 0u);
        const Box b = boxOf(p, Kind::Boob);
        EXPECT_EQ(b.bottom - b.top, 387.0f);  // ten rows 43 apart
        // The top row is drawn between the two bounds, whichever is larger.
        EXPECT_GE(b.top, static_cast<float>(kMaxY - 387));
        EXPECT_LE(b.top, static_cast<float>(kMinY));
        EXPECT_GE(b.bottom, static_cast<float>(kMaxY));
        // A second generator with the same seed keeps the staircase independent of how many draws
        // the columns used.
        Random r5(seed);
        Formations f5(r5, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const Box s = boxOf(f5.boobFormation(5, kR, 0), Kind::Boob);
        if (s.top < kMinY || s.bottom > kMaxY) {
            ++staircasesBeyond;
        }
    }
    // Not every staircase is too tall, so one among the seeds is enough. Ten levels with a gap of
    // 5 span 9 * 28 = 252 and can fit; with a gap of 10 they span 9 * 33 = 297 and cannot.
    EXPECT_GT(staircasesBeyond, 0);
}

TEST(FormationsTest, TheArrowGainsItsSixFinsInOrderAroundItsTip) {
    Random r(7);
    Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
    const FormationPlan p = f.boobFormation(4, kR, 0);
    // The plan holds the upper row, the lower row and then the six fins. With 20 objects there are
    // 7 columns, the tip is object 13 and the fins are objects 14 to 19.
    const int columns = (static_cast<int>(p.objects.size()) - 6) / 2;
    ASSERT_GE(columns, 7);
    ASSERT_LE(columns, 11);
    const float s = p.objects[1].x - p.objects[0].x;
    const FormationObject& tip = p.objects[static_cast<std::size_t>(2 * columns - 1)];
    EXPECT_EQ(tip.y - p.objects[0].y, s);  // the lower row's right end
    // Offsets from the tip in spacings. The tip is in the lower row, so the upper row is at -1 and
    // the last three fins mirror the first three about the line between the rows: 1 becomes -2 and
    // 2 becomes -3.
    const float fins[6][2] = {{-1, 1}, {-2, 1}, {-2, 2}, {-1, -2}, {-2, -2}, {-2, -3}};
    for (int k = 0; k < 6; ++k) {
        const FormationObject& o = p.objects[static_cast<std::size_t>(2 * columns + k)];
        EXPECT_EQ(o.x, tip.x + fins[k][0] * s) << k;
        EXPECT_EQ(o.y, tip.y + fins[k][1] * s) << k;
        EXPECT_FALSE(o.bobs);
    }
    // Centred in the band: top = nearest(12 + 143 - (46 + gap) / 2).
    const int gap = static_cast<int>(s) - 23;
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
    EXPECT_EQ(spots.size(), 13u);
    const float s = p.objects[1].x - p.objects[0].x;
    // The order read here: the horizontal bar with the centre at index 2, the vertical bar with
    // its middle at index 7, and the four diagonal orbs from index 10 on. Adding the bars in
    // another order would break these indices.
    const FormationObject& centre = p.objects[2];
    EXPECT_EQ(p.objects[7].x, centre.x);  // the vertical bar's middle, on the same spot
    EXPECT_EQ(p.objects[7].y, centre.y);
    // For each diagonal orb, its place in spacings from the centre and then its bob in units. The
    // signs agree, so the upper left orb moves 5 further left and 5 further up, away from the
    // centre.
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
    // The start is the larger of the requested position and the right edge plus a margin, made
    // whole. The margin is 50 for formation 1 of either kind and 100 for cell formations 3 to 5,
    // so a request of 1099 yields 1100 while 1101 stands.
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
        // The second orb is the first one's right neighbour, so their distance is the column
        // spacing.
        const float s1 = grid.objects.size() > 1 ? grid.objects[1].x - grid.objects[0].x : 0.0f;
        for (const auto& o : grid.objects) {
            const double column = (o.x - grid.start) / s1;
            EXPECT_NEAR(o.bobDelay, column * 0.3, 1e-9);
            EXPECT_EQ(o.bobY, o.y - 5.0f);
        }
        const FormationPlan square = f.boobFormation(3, kR, 0);
        const float s3 = square.objects[1].x - square.objects[0].x;
        const float top = square.objects[0].y;
        for (const auto& o : square.objects) {
            // The delay grows along both axes, so the ripple runs diagonally from the top left
            // corner: an orb two columns right and one row down waits 3 * 0.3 = 0.9 s.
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
        // With one of the kinds absent there is no left or right to compare, and boxOf() would
        // return its inside-out box.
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
    // Both orders have to turn up among the seeds; otherwise one branch above would pass without
    // having been tried.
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
            // The acid is added after the block, so it is the last object of the plan.
            const FormationObject& acid = p.objects.back();
            EXPECT_EQ(acid.kind, Kind::Acid);
            // The next start is measured from the acid's own x, 300 to 600 further on, and not
            // from the last column of the block.
            EXPECT_GE(p.nextFormationX, static_cast<int>(acid.x) + 300);
            EXPECT_LE(p.nextFormationX, static_cast<int>(acid.x) + 600);
            if (number == 3) {
                EXPECT_EQ(count(p, Kind::Boob), 0);
                // A plan may hold the acid alone, which has no block to measure. Where there are
                // cells, the top row lies on the upper bound of the band.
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
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        ++seen[f.cellAnimation()];
    }
    // The shares add up to 1 and fit a chain of chances: 0.25 first, 0.45 of the remaining 0.75 is
    // 0.3375, three quarters of the 0.4125 then left is 0.309375, and the rest is 0.103125. With
    // 40000 draws the standard deviation of a share is below 0.0025, so a tolerance of 0.01 is
    // wide enough.
    EXPECT_NEAR(seen["cancer2"] / double(n), 0.25, 0.01);
    EXPECT_NEAR(seen["cancer3"] / double(n), 0.3375, 0.01);
    EXPECT_NEAR(seen["cancer4"] / double(n), 0.309375, 0.01);
    EXPECT_NEAR(seen["cancer1"] / double(n), 0.103125, 0.01);
}

TEST(FormationsTest, TheStaircaseClimbsOrDescendsStepByStepFromABaseInTheBand) {
    struct Case {
        std::int32_t minY;
        std::int32_t maxY;
    };
    // The default and island band, then the stage's, whose floor lies higher.
    for (const Case band : {Case{12, 298}, Case{12, 283}}) {
        int climbing = 0;
        int descending = 0;
        const int seeds = 400;
        for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(seeds); ++seed) {
            SCOPED_TRACE("band " + std::to_string(band.maxY) + " seed " + std::to_string(seed));
            Random r(seed);
            Formations f(r, band.minY, band.maxY, [](Random&) { return 279.0f; });
            const FormationPlan p = f.boobFormation(5, kR, 0);
            ASSERT_GE(p.objects.size(), 3u);
            const FormationObject& first = p.objects.front();
            // The first row of the first step, then the shape's other counts.
            const int columns =
                static_cast<int>(std::count_if(p.objects.begin(), p.objects.end(),
                                               [&first](const auto& o) { return o.y == first.y; }));
            // The steps stand side by side and share no column, so the distinct x values number
            // steps times columns. They share no row either, so the distinct y values number steps
            // times rows.
            const int steps = static_cast<int>(distinct(p, Kind::Boob, true).size()) / columns;
            const int levels = static_cast<int>(distinct(p, Kind::Boob, false).size());
            const int rows = levels / steps;
            // Confirms the recovered counts before they serve as divisors and indices below; a
            // step with a missing orb or an overlap between steps would break the product.
            ASSERT_EQ(static_cast<int>(p.objects.size()), steps * rows * columns);
            const float s = p.objects[1].x - first.x;
            const int gap = static_cast<int>(s) - 23;
            EXPECT_GE(steps, 3);
            EXPECT_LE(steps, 5);
            EXPECT_GE(rows, 1);
            EXPECT_LE(rows, 2);
            EXPECT_GE(columns, 3);
            EXPECT_LE(columns, steps == 5 ? 4 : 6);
            EXPECT_GE(gap, 5);
            EXPECT_LE(gap, steps == 5 ? 10 : 15);

            // Step k, row i, column j: each row one spacing further up (climbing) or down.
            const float direction = p.objects.back().y < first.y ? -1.0f : 1.0f;
            (direction < 0.0f ? climbing : descending) += 1;
            // Objects run step by step, row by row, column by column. With 2 rows of 3 columns,
            // object 17 has k = 2, i = 1 and j = 2, so it lies 2 * 3 + 2 = 8 spacings right of the
            // start and 2 * 2 + 1 = 5 spacings above or below the first orb.
            for (std::size_t n = 0; n < p.objects.size(); ++n) {
                const int k = static_cast<int>(n) / (rows * columns);
                const int i = static_cast<int>(n) / columns % rows;
                const int j = static_cast<int>(n) % columns;
                EXPECT_EQ(p.objects[n].x, static_cast<float>(p.start) + (k * columns + j) * s) << n;
                EXPECT_EQ(p.objects[n].y, first.y + direction * (k * rows + i) * s) << n;
            }
            // The base is drawn between minY and maxY less the height; a climbing
            // staircase starts a height below it, so that it rises through the same band.
            const float height = static_cast<float>(levels * 23 + (levels - 1) * gap);
            const float base = direction < 0.0f ? first.y - height : first.y;
            const float highest = static_cast<float>(band.maxY) - height;
            // The two bounds swap when the staircase is taller than the band. Ten levels with a
            // gap of 10 are 320 tall, so in the band ending at 298 the base lies between -22 and
            // 12; three levels with a gap of 5 are 79 tall and leave 12 to 219.
            EXPECT_GE(base, std::min(static_cast<float>(band.minY), highest));
            EXPECT_LE(base, std::max(static_cast<float>(band.minY), highest));
            EXPECT_EQ(base, std::floor(base));
        }
        EXPECT_NEAR(climbing / static_cast<double>(seeds), 0.5, 0.1);
        EXPECT_EQ(climbing + descending, seeds);
    }
}

TEST(FormationsTest, CellFormationOneTakesOneOfItsSixPlacesWithItsOrbsBelowOrAbove) {
    // Worked tops for one row of cells (H = 20) in the band 12..298 (span 286), by
    // position: minY; 12 + 71.5 - 10; 12 + 143 - 10 twice; 12 + 214.5 - 10; 298 - 20.
    const float oneRowTops[6] = {12, 74, 145, 145, 217, 278};
    // Nearest whole number, halves upward.
    auto nearest = [](double v) { return std::floor(v + 0.5); };
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random r(seed);
        Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
        const FormationPlan p = f.cancerFormation(1, kR, 0);
        const int cellCount = count(p, Kind::Cancer);
        const int orbCount = count(p, Kind::Boob);
        if (cellCount == 0 || orbCount == 0) {
            continue;  // nothing to tell the block's place from the other's
        }
        const std::vector<float> cellXs = distinct(p, Kind::Cancer, true);
        const std::vector<float> cellYs = distinct(p, Kind::Cancer, false);
        const std::vector<float> orbXs = distinct(p, Kind::Boob, true);
        const std::vector<float> orbYs = distinct(p, Kind::Boob, false);
        const float c = cellXs[1] - cellXs[0];  // at least three columns
        const int gap = static_cast<int>(c) - 20;
        ASSERT_GE(gap, 10);
        ASSERT_LE(gap, 30);
        const int cellRows = static_cast<int>(cellYs.size());
        const int orbRows = static_cast<int>(orbYs.size());
        const double span = kMaxY - kMinY;
        // Height of the block of cells, each 20 tall. Two rows with a gap of 10 give 50, and the
        // six tops below become 12, 59, 130, 130, 202 and 248.
        const double H = cellRows * 20 + (cellRows - 1) * gap;
        const float tops[6] = {
            static_cast<float>(kMinY),
            static_cast<float>(nearest(kMinY + span / 4.0 - H / 2.0)),
            static_cast<float>(nearest(kMinY + span / 2.0 - H / 2.0)),
            static_cast<float>(nearest(kMinY + span / 2.0 - H / 2.0)),
            static_cast<float>(nearest(kMinY + span / 2.0 + span / 4.0 - H / 2.0)),
            static_cast<float>(nearest(kMaxY - H)),
        };
        // Positions 1 to 3 carry the orbs one row below the cells, 4 to 6 above them.
        const float top = cellYs.front();
        // Positions 3 and 4 have the same top, so the cells alone cannot tell them apart; the side
        // on which the orbs lie decides. Zero means that no position has matched yet.
        int position = 0;
        for (int k = 0; k < 6 && position == 0; ++k) {
            // With two rows of cells 30 apart and their top at 130, orbs below begin at 190, and a
            // single row of orbs above lies at 100.
            const float orbTop = k < 3 ? top + cellRows * c : top - orbRows * c;
            if (top == tops[k] && orbYs.front() == orbTop) {
                position = k + 1;
            }
        }
        ASSERT_NE(position, 0) << "cells at " << top << ", orbs at " << orbYs.front();
        seen.insert(position);
        if (cellRows == 1) {
            EXPECT_EQ(top, oneRowTops[position - 1]);
        }
        // The orbs start at the start, centred under or over the cells, or flush with
        // their right end, never left of R + 50.
        const double start = p.start;
        const double Wc = cellXs.size() * 20.0 + (cellXs.size() - 1.0) * gap;
        // The orbs are measured in the cells' 20-unit columns here, not by their own width of 23.
        // Five columns of cells with a gap of 10 are 140 wide and three of orbs are 80, so the
        // orbs begin 0, 30 or 60 right of the start.
        const double Wo = orbXs.size() * 20.0 + (orbXs.size() - 1.0) * gap;
        const double aligned[3] = {start, start + nearest(Wc / 2.0 - Wo / 2.0), start + Wc - Wo};
        bool alignedOne = false;
        for (const double a : aligned) {
            // The lower limit keeps its fraction: a start of 1050 is raised to 1050.25, so orbs
            // aligned with the start lie a quarter unit right of the first cell. It also catches
            // orbs wider than the cells, which would otherwise begin left of the start.
            alignedOne = alignedOne || orbXs.front() == static_cast<float>(std::max(a, kR + 50.0));
        }
        EXPECT_TRUE(alignedOne) << "orbs begin at " << orbXs.front() << ", cells at " << start;
        EXPECT_EQ(cellXs.front(), static_cast<float>(start));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(FormationsTest, TheOtherFormationsRippleByRowStepOrColumnOrNotAtAll) {
    // Which place of an orb in its block sets its delay: 0.3 s per row, per step of a
    // staircase or per column; the arrow does not bob.
    enum class By { Row, Step, Column, Nothing };
    struct Case {
        bool orbs;
        int number;
        By by;
    };
    const Case cases[] = {
        {true, 2, By::Row},     {true, 4, By::Nothing}, {true, 5, By::Step},
        {false, 1, By::Column}, {false, 2, By::Row},    {false, 4, By::Row},
    };
    for (const Case& c : cases) {
        int bobbing = 0;
        std::set<double> delays;
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(std::string(c.orbs ? "orb" : "cell") + " formation " +
                         std::to_string(c.number) + " seed " + std::to_string(seed));
            Random r(seed);
            Formations f(r, kMinY, kMaxY, [](Random&) { return 279.0f; });
            const FormationPlan p =
                c.orbs ? f.boobFormation(c.number, kR, 0) : f.cancerFormation(c.number, kR, 0);
            const std::vector<float> xs = distinct(p, Kind::Boob, true);
            const std::vector<float> ys = distinct(p, Kind::Boob, false);
            // A staircase's steps each hold as many columns as its first row.
            const float firstY = p.objects.front().y;
            // Used for the staircase alone; in the other formations the first object may be a
            // cell, and the count then says nothing about orbs.
            const int columns =
                static_cast<int>(std::count_if(p.objects.begin(), p.objects.end(),
                                               [firstY](const auto& o) { return o.y == firstY; }));
            for (const auto& o : p.objects) {
                if (o.kind != Kind::Boob) {
                    continue;
                }
                if (c.by == By::Nothing) {
                    EXPECT_FALSE(o.bobs);
                    continue;
                }
                int place = 0;
                if (c.by == By::Row) {
                    // Rank 0 is the smallest y, so the ripple starts in the top row and runs down.
                    place = rankOf(ys, o.y);
                } else if (c.by == By::Column) {
                    place = rankOf(xs, o.x);
                } else {
                    // Integer division turns a column's rank into its step: with 4 columns a step,
                    // rank 9 is in step 2 and waits 0.6 s. The steps run left to right whether the
                    // staircase climbs or descends.
                    place = rankOf(xs, o.x) / columns;
                }
                ASSERT_TRUE(o.bobs);
                EXPECT_NEAR(o.bobDelay, place * 0.3, 1e-9);
                // These orbs bob straight up by 5 units, unlike the star's diagonals, which move
                // along both axes.
                EXPECT_EQ(o.bobX, o.x);
                EXPECT_EQ(o.bobY, o.y - 5.0f);
                delays.insert(o.bobDelay);
                ++bobbing;
            }
        }
        if (c.by != By::Nothing) {
            EXPECT_GT(bobbing, 0);
            // Rules out a formation whose orbs all share one delay: at least three different
            // delays must appear over the seeds.
            EXPECT_GT(delays.size(), 2u) << "the delays should ripple";
        }
    }
}

}  // namespace
}  // namespace pf::test
