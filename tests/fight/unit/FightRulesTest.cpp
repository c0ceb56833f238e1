/*
 * Runs scripted fights through FightRules and checks both the answer to each tap and the state
 * left at the end. A row of the table holds a script and its expected results; the parameterized
 * test plays the script on a fresh FightRules, turns each tap result into a short word, and
 * compares the joined words and the final counters with the row. The coin passed to tap counts its
 * own calls, so a toss at the wrong moment fails too. A separate test covers the return values of
 * start and destroy.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "run/FightRules.h"

namespace pf::test {
namespace {

using Fighter = FightRules::Fighter;
using Tap = FightRules::Tap;

/// One fight driven by a script of steps, each a letter and an optional count:
/// r reset, s start, t tap, k tick, d destroy ("k9" is nine ticks; spaces are ignored).
/// Each tap's meaning is written as a word: "FB" first hit by Brelm (G for Gorsk), "HG" hit
/// by Gorsk, "EB" finishing blow led by Brelm, "-" nothing.
struct Case {
    const char* name;
    const char* steps;
    // What the coin answers whenever it is tossed, so a script with two fights opens both with the
    // same fighter.
    bool brelmOpens;
    // Words are joined by single spaces and compared exactly; a script without taps expects an
    // empty string. Words from before a reset stay in the list.
    const char* taps;
    // Counts the finishing blow but no ignored tap: "s t t k10 t t k" lands FB, HG and EB, so 3. A
    // reset takes it back to 0.
    int hits;
    // Only ticks between the first hit and time up count, so "s t k10 k5" expects 10, not 15.
    int ticks;
    const char* state;
    // 0 until the first hit, 1 during the countdown, 2 from time up on. Destroying a fight leaves
    // it as it was, hence 1 in the destroyed row.
    int phase;
    Fighter last;
};

const Case CASES[] = {
    {"taps before start are nothing", "t r t", true, "- -", 0, 0, "notStarted", 0, Fighter::None},
    {"ticks before the first hit count nothing", "s k3", true, "", 0, 0, "waiting", 0,
     Fighter::None},
    {"the turns alternate after Brelm opens", "s t t t t", true, "FB HG HB HG", 4, 0, "countdown",
     1, Fighter::Gorsk},
    {"the turns alternate after Gorsk opens", "s t t t", false, "FG HB HG", 3, 0, "countdown", 1,
     Fighter::Gorsk},
    {"only the first hit starts the countdown", "s t k3 t k3 t", true, "FB HG HB", 3, 6,
     "countdown", 1, Fighter::Brelm},
    {"a tap one tick short of time up is a hit", "s t k9 t", false, "FG HB", 2, 9, "countdown", 1,
     Fighter::Brelm},
    {"time up waits for the finishing blow", "s t k10 k5", true, "FB", 1, 10, "timeUp", 2,
     Fighter::Brelm},
    {"the finishing blow comes once, led by whose turn it is", "s t t k10 t t k", true,
     "FB HG EB -", 3, 10, "ended", 2, Fighter::Brelm},
    {"a second start does not reopen a fight", "s t s t k10 t s t", false, "FG HB EG -", 3, 10,
     "ended", 2, Fighter::Gorsk},
    {"destroy keeps the count and ends everything", "s t t d t k s r s t", true, "FB HG - -", 2, 0,
     "destroyed", 1, Fighter::Gorsk},
    {"reset clears the fight and closes it until start", "s t k10 t r t k", false, "FG EB -", 0, 0,
     "notStarted", 0, Fighter::None},
    {"a fight after a reset opens with the coin again", "s t k2 r s t", false, "FG FG", 1, 0,
     "countdown", 1, Fighter::Gorsk},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failure then shows the script.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.steps << '"';
}

// A result that contradicts itself gets a question mark, as in "-?" for an ignored tap with a
// striker or "F?" for a first hit without one. No row expects such a word, so the comparison
// fails.
std::string word(const FightRules::TapResult& r) {
    std::string w;
    switch (r.tap) {
        case Tap::Ignored:
            return r.striker == Fighter::None ? "-" : "-?";
        case Tap::FirstHit:
            w = "F";
            break;
        case Tap::Hit:
            w = "H";
            break;
        case Tap::FinishingBlow:
            w = "E";
            break;
    }
    switch (r.striker) {
        case Fighter::Brelm:
            return w + "B";
        case Fighter::Gorsk:
            return w + "G";
        case Fighter::None:
            break;
    }
    return w + "?";
}

class FightRulesCase : public ::testing::TestWithParam<Case> {};

TEST_P(FightRulesCase, GivesWhatTheScriptSays) {
    const Case& c = GetParam();
    FightRules rules;
    int coins = 0;
    std::string taps;
    int firstHits = 0;
    for (const char* p = c.steps; *p != '\0';) {
        const char step = *p++;
        if (step == ' ') {
            continue;
        }
        int times = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)) != 0) {
            times = times * 10 + (*p++ - '0');
        }
        // A missing count reads as 0 and means one step, so "k0" would also tick once.
        for (int i = 0; i < (times == 0 ? 1 : times); ++i) {
            switch (step) {
                case 'r':
                    rules.reset();
                    break;
                case 's':
                    rules.start();
                    break;
                case 'd':
                    rules.destroy();
                    break;
                case 'k':
                    rules.tick();
                    break;
                case 't': {
                    const FightRules::TapResult r = rules.tap([&] {
                        ++coins;
                        return c.brelmOpens;
                    });
                    firstHits += r.tap == Tap::FirstHit ? 1 : 0;
                    if (!taps.empty()) {
                        taps += ' ';
                    }
                    taps += word(r);
                    break;
                }
                default:
                    // FAIL returns from the test body, so a mistyped script stops here and the
                    // final checks are not run.
                    FAIL() << "unknown step " << step;
            }
        }
    }
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(rules.hits(), c.hits);
    EXPECT_EQ(rules.ticks(), c.ticks);
    EXPECT_EQ(rules.secondsLeft(), FightRules::FIGHT_TICKS - c.ticks);
    EXPECT_STREQ(FightRules::stateName(rules.state()), c.state);
    EXPECT_EQ(static_cast<int>(rules.phase()), c.phase);
    EXPECT_EQ(static_cast<int>(rules.lastStriker()), static_cast<int>(c.last));
    // The std::string makes this compare characters; two const char pointers would compare
    // addresses.
    EXPECT_EQ(rules.ended(), std::string(c.state) == "ended");
    // The coin is the generator's draw: tossed at any other hit, it would shift every draw
    // after it, the cell's next places among them.
    EXPECT_EQ(coins, firstHits);
}

// GoogleTest needs unique test names made of letters, digits and underscores. Spaces become
// underscores and other characters are dropped, so two row names differing only in punctuation
// would clash.
INSTANTIATE_TEST_SUITE_P(Scripts, FightRulesCase, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) {
                                     name += *p;
                                 } else if (*p == ' ') {
                                     name += '_';
                                 }
                             }
                             return name;
                         });

TEST(FightRules, StartAndDestroySayWhetherTheyTookEffect) {
    FightRules rules;
    EXPECT_TRUE(rules.start());
    EXPECT_FALSE(rules.start());
    rules.reset();
    EXPECT_TRUE(rules.start());
    EXPECT_TRUE(rules.destroy());
    EXPECT_FALSE(rules.destroy());
    // A reset makes start work again after a normal fight, but not after destroy, which is final.
    rules.reset();
    EXPECT_FALSE(rules.start());
}

}  // namespace
}  // namespace pf::test
