/*
 * Checks the test for single-coloured images and the sheet that gathers screenshots under labels.
 * Small images are made in memory, and one is written as a PNG so that it can be read back from
 * disk.
 */
#include "ScreenSheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Canvas.h"

namespace screensheet {
namespace {

TEST(ScreenSheetTest, AnImageIsFlatUntilOnePixelDiffers) {
    assetgen::Image image(8, 6);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.row(y)[x] = 0xFF102030u;
        }
    }
    image.markDirty();
    EXPECT_TRUE(isFlat(image));
    image.row(5)[7] = 0xFF102031u;  // the last pixel, so a check that stops early misses it
    image.markDirty();
    EXPECT_FALSE(isFlat(image));
    EXPECT_TRUE(isFlat(assetgen::Image{}));
}

TEST(ScreenSheetTest, AShotThatCannotBeReadLeavesACellThatSaysSo) {
    const auto dir = std::filesystem::path(::testing::TempDir());
    assetgen::Image shot(30, 20);
    shot.row(3)[4] = 0xFFFFFFFFu;
    shot.markDirty();
    ASSERT_TRUE(shot.writePng(dir / "shot.png"));

    assetgen::setBakedFonts({SCREENSHEET_PIXEL_FONT, SCREENSHEET_BOLD_FONT});
    ScreenSheet sheet("title", 40, 4000);
    EXPECT_TRUE(sheet.add("good", dir / "shot.png"));
    // A failed add returns false but doesn't spoil the sheet: compose() still gives a picture that
    // is neither empty nor flat.
    EXPECT_FALSE(sheet.add("missing", dir / "no-such-shot.png"));
    const assetgen::Image composed = sheet.compose();
    EXPECT_FALSE(composed.empty());
    EXPECT_FALSE(isFlat(composed));
    // An unreadable file comes back as an empty image instead of an exception, and isFlat counts
    // an empty image as flat.
    EXPECT_TRUE(readPng(dir / "no-such-shot.png").empty());
    EXPECT_EQ(readPng(dir / "shot.png").width(), 30);
}

}  // namespace
}  // namespace screensheet
