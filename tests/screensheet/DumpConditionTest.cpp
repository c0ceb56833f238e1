#include "DumpCondition.h"

#include <gtest/gtest.h>

namespace screensheet {
namespace {

// A dump shaped like the game's: a state, popups on stage, a panel, a run's hazards.
const nlohmann::json kDump = nlohmann::json::parse(R"({
    "state": "GameplayStateIsland",
    "popupsOnStage": ["gamePausedPopup", "missionsPopup"],
    "loading": false,
    "gamePausedPopup": {"mode": "paused", "panelAlpha": 1.0, "panelX": 20.5},
    "stateData": {"phase": "flying", "cancers": [], "rockets": [[1, 2]], "hits": 3}
})");

struct Case {
    const char* condition;
    bool holds;
};

// Names each case by its condition in the test's name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.condition << (c.holds ? " holds" : " fails");
}

class DumpConditionTest : public ::testing::TestWithParam<Case> {};

TEST_P(DumpConditionTest, HoldsExactlyWhenTheDumpSaysSo) {
    std::string error;
    const auto condition = DumpCondition::parse(GetParam().condition, error);
    ASSERT_TRUE(condition) << error;
    EXPECT_EQ(condition->holds(kDump), GetParam().holds) << condition->found(kDump);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpConditionTest,
    ::testing::Values(
        // Text, and a number written without its ".0".
        Case{"/stateData/phase==flying", true}, Case{"/stateData/phase==fight", false},
        Case{"/gamePausedPopup/panelAlpha==1", true}, Case{"/loading==false", true},
        Case{"/loading==true", false}, Case{"/stateData/phase!=fight", true},
        // Comparisons of numbers only.
        Case{"/gamePausedPopup/panelAlpha>=1", true}, Case{"/gamePausedPopup/panelX>20", true},
        Case{"/gamePausedPopup/panelX<20.5", false}, Case{"/stateData/hits<=3", true},
        Case{"/stateData/phase>=1", false},
        // An array holds an item; a string contains a part.
        Case{"/popupsOnStage~missionsPopup", true}, Case{"/popupsOnStage~popup", false},
        Case{"/state~Gameplay", true}, Case{"/state~Home", false},
        // Sizes.
        Case{"/popupsOnStage#==2", true}, Case{"/stateData/cancers#>=1", false},
        Case{"/state#==19", true},
        // Alternatives: one is enough.
        Case{"/stateData/cancers#>=1|/stateData/rockets#>=1", true},
        Case{"/stateData/cancers#>=1|/stateData/phase==fight", false},
        // Nothing there never holds, whatever the operator.
        Case{"/nothing!=x", false}, Case{"/stateData/nothing#==0", false},
        Case{"/stateData/hits#==1", false}));

TEST(DumpConditionParseTest, RefusesWhatIsNotACondition) {
    for (const char* text :
         {"", "stateData/phase==x", "/stateData/phase", "==x", "/a==1|", "/a==1|b==2"}) {
        std::string error;
        EXPECT_FALSE(DumpCondition::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace screensheet
