#include <gtest/gtest.h>

#include <set>

#include "AssetFiles.h"
#include "Manifest.h"

namespace {

namespace fs = std::filesystem;

fs::path scaleDir(int scale) {
    return assetfiles::assetRoot() / "assets" / (std::to_string(scale) + "x");
}

struct Loaded {
    pf::Font font;
    assetfiles::Pixels page;
};

Loaded load(const std::string& name, int scale) {
    Loaded l;
    l.font = assetfiles::readFont(scaleDir(scale) / (name + ".fnt"));
    l.page = assetfiles::readPng(scaleDir(scale) / l.font.pageFile());
    return l;
}

class FontSet : public ::testing::TestWithParam<int> {};

TEST_P(FontSet, EveryFontParsesAndHoldsItsCharactersInsideItsPage) {
    const int scale = GetParam();
    for (const assetgen::FontDef& def : assetgen::manifest().fonts) {
        SCOPED_TRACE(def.name + " at " + std::to_string(scale) + "x");
        Loaded l;
        ASSERT_NO_THROW(l = load(def.name, scale));
        const pf::Font& f = l.font;
        EXPECT_EQ(f.name(), def.name);
        EXPECT_EQ(f.size(), def.nativeSize * scale);
        EXPECT_EQ(f.pageCount(), 1);
        EXPECT_EQ(f.pageWidth(), l.page.width);
        EXPECT_EQ(f.pageHeight(), l.page.height);
        EXPECT_EQ(f.declaredGlyphCount(), static_cast<int>(f.glyphCount()))
            << "the chars count does not match the char lines";
        EXPECT_GE(f.lineHeight(), f.size() * 8 / 10);
        EXPECT_GT(f.base(), 0);
        EXPECT_LE(f.base(), f.lineHeight());
        std::set<char> wanted(def.chars.begin(), def.chars.end());
        wanted.insert(' ');
        for (char ch : wanted) {
            const pf::Glyph* g = f.glyph(static_cast<unsigned char>(ch));
            if (g == nullptr) {
                ADD_FAILURE() << "character '" << ch << "' is missing";
                continue;
            }
            const pf::Glyph& c = *g;
            EXPECT_GT(c.xadvance, 0) << "'" << ch << "' does not advance";
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= f.pageWidth() &&
                        c.y + c.height <= f.pageHeight())
                << "'" << ch << "' lies outside the page";
            if (ch == ' ') {
                continue;
            }
            // A visible character must leave ink in its rectangle.
            bool ink = false;
            for (int y = c.y; y < c.y + c.height && !ink; ++y) {
                for (int x = c.x; x < c.x + c.width && !ink; ++x) {
                    ink = (l.page.at(x, y) >> 24) != 0;
                }
            }
            EXPECT_TRUE(ink) << "'" << ch << "' is blank";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FontSet, ::testing::Values(1, 2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

// The game tints these fonts by multiplying their colours, so their glyphs must be pure
// white at any coverage, or every tinted text would come out muddy.
TEST(FontSet, TintedFontsArePlainWhite) {
    for (const char* name : {"munro150", "munro_endGameTf", "munroSmall_popupText"}) {
        for (int scale : {1, 2, 4}) {
            const Loaded l = load(name, scale);
            int coloured = 0;
            for (std::uint32_t px : l.page.data) {
                const std::uint32_t a = px >> 24;
                const std::uint32_t r = (px >> 16) & 0xFF;
                const std::uint32_t g = (px >> 8) & 0xFF;
                const std::uint32_t b = px & 0xFF;
                coloured += !(r == a && g == a && b == a);
            }
            EXPECT_EQ(coloured, 0) << name << " at " << scale << "x has non-white pixels";
        }
    }
}

// Crisp fonts are drawn without smoothing, so their larger sets must be the 1x glyphs with
// every pixel repeated, never a blurred re-rendering.
TEST(FontSet, CrispFontsEnlargeTheirOneXGlyphsExactly) {
    int checked = 0;
    for (const assetgen::FontDef& def : assetgen::manifest().fonts) {
        if (!def.crisp) {
            continue;
        }
        const Loaded one = load(def.name, 1);
        for (int scale : {2, 4}) {
            const Loaded big = load(def.name, scale);
            for (const auto& [id, c1] : one.font.glyphs()) {
                const auto& cs = big.font.glyphs().at(id);
                ASSERT_EQ(cs.width, c1.width * scale) << def.name << " char " << id;
                ASSERT_EQ(cs.height, c1.height * scale) << def.name << " char " << id;
                EXPECT_EQ(cs.xadvance, c1.xadvance * scale) << def.name << " char " << id;
                int mismatches = 0;
                for (int y = 0; y < cs.height; ++y) {
                    for (int x = 0; x < cs.width; ++x) {
                        mismatches += big.page.at(cs.x + x, cs.y + y) !=
                                      one.page.at(c1.x + x / scale, c1.y + y / scale);
                    }
                }
                EXPECT_EQ(mismatches, 0) << def.name << " char " << id << " at " << scale << "x";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
