#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/TextField.h"
#include "engine/TextLayout.h"

namespace pf {
namespace {

/// A font of size 20 where every letter and digit is 8 × 12 pixels and advances 10, the
/// space advances 5, and "AV" kerns by -2.
Font testFont(float scale = 1.0f) {
    std::string fnt =
        "info face=\"test\" size=20 bold=0\n"
        "common lineHeight=24 base=18 scaleW=256 scaleH=256 pages=1\n"
        "page id=0 file=\"test.png\"\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    int i = 0;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.")) {
        fnt += "char id=" + std::to_string(static_cast<int>(c)) + " x=" + std::to_string(i * 10) +
               " y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0\n";
        ++i;
    }
    fnt += "kerning first=65 second=86 amount=-2\n";
    Font f;
    std::string error;
    EXPECT_TRUE(f.parse(fnt, error)) << error;
    f.setPage(nullptr, scale);
    return f;
}

TEST(FontTest, ParsesMetricsGlyphsAndKerningsAndRefusesBrokenFiles) {
    const Font f = testFont();
    EXPECT_EQ(f.size(), 20);
    EXPECT_EQ(f.lineHeight(), 24);
    EXPECT_EQ(f.pageFile(), "test.png");
    ASSERT_NE(f.glyph('Q'), nullptr);
    EXPECT_EQ(f.glyph('Q')->xadvance, 10);
    EXPECT_EQ(f.kerning('A', 'V'), -2);
    EXPECT_EQ(f.glyph('q'), nullptr);

    const char* broken[] = {
        "common lineHeight=24 base=18\npage id=0 file=\"a.png\"\n",  // no info
        "info size=20\npage id=0 file=\"a.png\"\n",                  // no common
        "info size=20\ncommon lineHeight=24 base=18\n",              // no page
        "info size=20\ncommon lineHeight=24 base=18\npage id=0 file=\"a.png\"\n"
        "char id=65 x=zz y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",  // bad number
    };
    for (const char* text : broken) {
        Font bad;
        std::string error;
        EXPECT_FALSE(bad.parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// The page size, page count and chars count are read for checks of the generated set; a
// file without them still loads as before.
TEST(FontTest, KeepsThePageSizeAndCountsAndLoadsFilesWithoutThem) {
    struct Case {
        const char* what;
        const char* common;
        const char* chars;
        int width, height, pages, declared;
    };
    const Case cases[] = {
        {"declared", "common lineHeight=24 base=18 scaleW=256 scaleH=128 pages=1\n",
         "chars count=2\n", 256, 128, 1, 2},
        {"left out", "common lineHeight=24 base=18\n", "", 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("info face=\"t\" size=20\n") + c.common +
                                 "page id=0 file=\"t.png\"\n" + c.chars +
                                 "char id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 "
                                 "xadvance=10 page=0\n";
        Font f;
        std::string error;
        ASSERT_TRUE(f.parse(text, error)) << c.what << ": " << error;
        EXPECT_EQ(f.pageWidth(), c.width) << c.what;
        EXPECT_EQ(f.pageHeight(), c.height) << c.what;
        EXPECT_EQ(f.pageCount(), c.pages) << c.what;
        EXPECT_EQ(f.declaredGlyphCount(), c.declared) << c.what;
        EXPECT_EQ(f.glyphs().size(), 1u) << c.what;
        EXPECT_EQ(f.glyphs().count('A'), 1u) << c.what;
    }
}

TEST(TextLayoutTest, AlignsLinesInTheBoxBothWays) {
    const Font f = testFont();
    struct Case {
        HAlign h;
        VAlign v;
        float firstX;  // left of the first glyph's advance box
        float top;
    };
    // "AB" is 20 wide, one line is 24 high, in a 100 × 50 box.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0.0f, 0.0f},
        {HAlign::Center, VAlign::Center, 40.0f, 13.0f},
        {HAlign::Right, VAlign::Bottom, 80.0f, 26.0f},
    };
    for (const Case& c : cases) {
        const TextLayout l = TextLayout::build(f, "AB", 20.0f, 100.0f, 50.0f, c.h, c.v, true);
        ASSERT_EQ(l.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(l.glyphs[0].box.x, c.firstX + 1.0f);  // xoffset 1
        EXPECT_FLOAT_EQ(l.glyphs[0].box.y, c.top + 4.0f);     // yoffset 4
        EXPECT_FLOAT_EQ(l.contentWidth, 20.0f);
    }
}

TEST(TextLayoutTest, BreaksAtNewlinesAndBetweenWordsAndSplitsOverlongWords) {
    const Font f = testFont();
    struct Case {
        const char* text;
        float boxWidth;
        int lines;
        float width;
    };
    const Case cases[] = {
        {"AB\nCD", 200.0f, 2, 20.0f},
        {"ABC DEF GHI", 75.0f, 2, 65.0f},  // "ABC DEF" (65) fits, "GHI" goes down
        {"ABC DEF GHI", 64.0f, 3, 30.0f},  // every word on its own line
        {"ABCDEFGHIJ", 35.0f, 4, 30.0f},   // one long word split in threes
        {"", 100.0f, 1, 0.0f},
    };
    for (const Case& c : cases) {
        const TextLayout l = TextLayout::build(f, c.text, 20.0f, c.boxWidth, 200.0f, HAlign::Left,
                                               VAlign::Top, true);
        EXPECT_EQ(l.lineCount, c.lines) << c.text;
        EXPECT_FLOAT_EQ(l.contentWidth, c.width) << c.text;
        EXPECT_FLOAT_EQ(l.contentHeight, 24.0f * static_cast<float>(c.lines)) << c.text;
    }
}

TEST(TextLayoutTest, ScalesWithTheShownSizeAndTheArtworkScaleAndKerns) {
    // A 2x font of 20 pixels is 10 points; shown at 10 points, a pixel is half a point.
    const Font f2 = testFont(2.0f);
    const TextLayout l =
        TextLayout::build(f2, "AV", 10.0f, 0.0f, 0.0f, HAlign::Left, VAlign::Top, false);
    EXPECT_FLOAT_EQ(l.contentWidth, (10.0f + 10.0f - 2.0f) / 2.0f);
    EXPECT_FLOAT_EQ(l.contentHeight, 12.0f);
}

/// A font named "cut" of `size` pixels where 'A' advances `advance`.
Font cutFont(int size, int advance) {
    const std::string fnt = "info face=\"cut\" size=" + std::to_string(size) +
                            "\ncommon lineHeight=" + std::to_string(size) +
                            " base=1\npage id=0 file=\"cut.png\"\nchar id=65 x=0 y=0 width=1 "
                            "height=1 xoffset=0 yoffset=0 xadvance=" +
                            std::to_string(advance) + "\n";
    Font f;
    std::string error;
    EXPECT_TRUE(f.parse(fnt, error)) << error;
    f.setPage(nullptr, 2.0f);
    return f;
}

// A text is laid out with the cut made for its size, so its glyphs are the ones drawn for
// it; without one, a larger cut drawn smaller, and a log line.
TEST(TextLayoutTest, TakesTheCutOfItsSizeOrTheNearestLargerOne) {
    Font head = cutFont(40, 7);  // 20 points at 2 pixels a point
    const Font eight = cutFont(16, 3);
    const Font ten = cutFont(20, 5);
    head.addCut(&ten);
    head.addCut(&eight);
    head.addCut(&head);  // itself: no second entry
    EXPECT_EQ(head.cutCount(), 2u);
    struct Case {
        float points;
        const Font* cut;
        bool logged;
    };
    const Case cases[] = {
        {20.0f, &head, false}, {10.0f, &ten, false}, {8.0f, &eight, false}, {9.0f, &ten, true},
        {12.0f, &head, true},  {30.0f, &head, true}, {4.0f, &eight, true},
    };
    std::vector<std::string> lines;
    const auto previous = Log::setSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        lines.clear();
        const TextLayout l =
            TextLayout::build(head, "AA", c.points, 0.0f, 0.0f, HAlign::Left, VAlign::Top, false);
        EXPECT_EQ(l.font, c.cut);
        // Two advances of the cut, in points at the shown size.
        EXPECT_FLOAT_EQ(l.contentWidth, 2.0f * static_cast<float>(c.cut->glyph('A')->xadvance) *
                                            c.points / static_cast<float>(c.cut->size()));
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
        // The same size again is not logged again.
        lines.clear();
        (void)TextLayout::build(head, "A", c.points, 0.0f, 0.0f, HAlign::Left, VAlign::Top, false);
        EXPECT_TRUE(lines.empty());
    }
    Log::setSink(previous);
}

TEST(TextLayoutTest, ReportsCharactersTheFontLacksOnce) {
    const Font f = testFont();
    const TextLayout l =
        TextLayout::build(f, "AxBxy", 20.0f, 100.0f, 30.0f, HAlign::Left, VAlign::Top, true);
    EXPECT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.missing, U"xy");
}

TEST(TextFieldTest, HorizontalAutoSizeGrowsTheWidthAndNeverWraps) {
    const Font f = testFont();
    TextField tf(30.0f, 24.0f, "ABC DEF", &f, 20.0f);
    tf.setAutoSize(TextField::AutoSize::Horizontal);
    EXPECT_FLOAT_EQ(tf.width(), 65.0f);
    EXPECT_EQ(tf.layout().lineCount, 1);
    tf.setText("AB");
    EXPECT_FLOAT_EQ(tf.width(), 20.0f);

    TextField fixed(30.0f, 24.0f, "ABC DEF", &f, 20.0f);
    EXPECT_FLOAT_EQ(fixed.width(), 30.0f);
    EXPECT_EQ(fixed.layout().lineCount, 2);
}

}  // namespace
}  // namespace pf
