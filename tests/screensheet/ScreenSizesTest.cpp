/*
 * Writes small JSON files to the test's temporary folder and reads them back as screen sizes. Bad
 * input never throws here: the reader returns what it could use and adds a message to the caller's
 * list of problems.
 */
#include "ScreenSizes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace screensheet {
namespace {

std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
}

TEST(ScreenSizesTest, KeepsTheGoodEntriesInOrderAndNamesTheBadOnes) {
    const auto path = write("sizes.json", R"({"screens": [
        {"name": "wide", "w": 2400, "h": 1080},
        {"name": "no height", "w": 800},
        {"w": 10, "h": 10},
        {"name": "half", "w": 800.5, "h": 480},
        {"name": "huge", "w": 100000, "h": 480},
        {"name": "tab\there", "w": 480, "h": 320}]})");
    std::vector<std::string> problems;
    const auto sizes = ScreenSizes::read(path, problems);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].name, "wide");
    EXPECT_EQ(sizes[0].width, 2400);
    EXPECT_EQ(sizes[0].height, 1080);
    EXPECT_EQ(sizes[1].name, "tab here");  // one line per size in the listing
    // Six entries give two sizes and four problems: a missing height, a missing name, a fractional
    // width and a width of 100000. Problems keep the order of the entries.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("no height"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no name"), std::string::npos) << problems[1];
}

TEST(ScreenSizesTest, AFileThatIsNoListGivesNoSizesAndSaysWhy) {
    // The first two texts don't parse; the last two are valid JSON without a list under "screens".
    // Each gives exactly one problem.
    for (const std::string text : {"", "{", "[]", R"({"screens": 3})"}) {
        std::vector<std::string> problems;
        EXPECT_TRUE(ScreenSizes::read(write("bad.json", text), problems).empty()) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }
    std::vector<std::string> problems;
    EXPECT_TRUE(ScreenSizes::read("/nonexistent/sizes.json", problems).empty());
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace screensheet
