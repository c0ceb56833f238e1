#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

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

/// Where the game draws a font: its name, the text size in points, the characters shown.
struct DrawnText {
    const char* font;
    float points;
    const char* chars;
};

/// The texts the game draws, at the sizes it draws them (the fitted home figures at their
/// full size). The characters are those of the texts, and the digits of any number.
const DrawnText kDrawn[] = {
    {"munro_pinkBorder", 20.0f, "0123456789. m"},
    {"munroSmall_pinkBorder", 20.0f, "0123456789%"},
    {"munroSmall_pinkBorder", 10.0f, "Daily Fight Against Cancer MISSIONS STORE HIGH SCORES"},
    {"munroSmall_pinkBorder", 8.0f, "distance traveled cancer beatdown"},
    {"munro150", 38.0f, "0123456789:"},
    {"munroPinkBorder120", 30.0f, "0123456789"},
    {"munro_endGameTf", 20.0f, "DISTANCE TRAVELED: ORBS COLLECTED: CANCER BEATEN TO PULP:"},
    // The store cards' prices and upgrade levels. Their names, at 14 points, are a size the
    // face's dots cannot make whole: drawn from a reduced cut (see the test of those below),
    // their thinnest strokes show at about 70 % on the smallest screens.
    {"munro_endGameTf", 16.0f, "0123456789,+% FREE"},
    {"munroSmall_missionsText", 22.0f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 %()+"},
    {"munroSmall_popupText", 15.0f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.!?'"},
    {"munroSmall_popupText", 18.0f, "0123456789 ORBS REWARD"},
    {"8bitWonder_popupTitle", 17.0f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ "},
    {"colfaxBold_missions", 13.0f, "x0123456789"},
    {"colfaxBold_missions1", 13.0f, "x0123456789"},
};

/// A font with every cut of it in the set's folder, as the registry links them.
struct Family {
    std::vector<std::unique_ptr<Loaded>> fonts;  ///< the font first, then its cuts
    std::map<const pf::Font*, const Loaded*> byFont;

    Family(const std::string& name, int scale) {
        for (const auto& entry : fs::directory_iterator(scaleDir(scale))) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".fnt" &&
                (stem == name || stem.starts_with(name + "@"))) {
                auto l = std::make_unique<Loaded>(load(stem, scale));
                l->font.setPage(nullptr, static_cast<float>(scale));
                fonts.push_back(std::move(l));
                if (stem == name) {
                    std::swap(fonts.front(), fonts.back());
                }
            }
        }
        if (fonts.empty() || fonts.front()->font.name() != name) {
            throw std::runtime_error("no font " + name);
        }
        for (const auto& l : fonts) {
            fonts.front()->font.addCut(&l->font);
            byFont[&l->font] = l.get();
        }
    }
};

/// Whether a glyph drawn `ratio` times its size still shows its fill colour (`fill`,
/// 0xRRGGBB) at half opacity or more somewhere: sampled the way the renderer samples pixel
/// art, nearest at whole ratios, else linearly.
bool keepsFill(const assetfiles::Pixels& page, const pf::Glyph& g, double ratio,
               std::uint32_t fill) {
    // Premultiplied channels a, r, g, b of a page pixel; 0 outside the glyph.
    const auto channels = [&](int x, int y) -> std::array<double, 4> {
        if (x < 0 || y < 0 || x >= g.width || y >= g.height) {
            return {0, 0, 0, 0};
        }
        const std::uint32_t px = page.at(g.x + x, g.y + y);
        return {double(px >> 24), double((px >> 16) & 0xFF), double((px >> 8) & 0xFF),
                double(px & 0xFF)};
    };
    const bool whole = std::fabs(ratio - std::round(ratio)) < 0.01 && std::round(ratio) >= 1.0;
    const int w = std::max(1, static_cast<int>(std::lround(g.width * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(g.height * ratio)));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double sx = (x + 0.5) / ratio - 0.5;
            const double sy = (y + 0.5) / ratio - 0.5;
            std::array<double, 4> c{};
            if (whole) {
                c = channels(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
            } else {
                const int x0 = static_cast<int>(std::floor(sx));
                const int y0 = static_cast<int>(std::floor(sy));
                const double fx = sx - x0;
                const double fy = sy - y0;
                const auto c00 = channels(x0, y0);
                const auto c10 = channels(x0 + 1, y0);
                const auto c01 = channels(x0, y0 + 1);
                const auto c11 = channels(x0 + 1, y0 + 1);
                for (std::size_t i = 0; i < 4; ++i) {
                    c[i] = c00[i] * (1 - fx) * (1 - fy) + c10[i] * fx * (1 - fy) +
                           c01[i] * (1 - fx) * fy + c11[i] * fx * fy;
                }
            }
            bool near = c[0] >= 128.0;
            for (std::size_t i = 1; i < 4 && near; ++i) {
                const double want = double((fill >> (8 * (3 - i))) & 0xFF) * c[0] / 255.0;
                near = std::fabs(c[i] - want) <= 48.0;
            }
            if (near) {
                return true;
            }
        }
    }
    return false;
}

std::uint32_t rgbOf(const assetgen::Color& c) {
    const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

/// The fill colour the manifest gives the font `name`.
std::uint32_t fillOf(const std::string& name) {
    for (const assetgen::FontDef& def : assetgen::manifest().fonts) {
        if (def.name == name) {
            return rgbOf(def.fill);
        }
    }
    throw std::runtime_error("no font " + name + " in the manifest");
}

// A text drawn smaller than the glyphs it is drawn with loses its thin strokes: each size
// the game draws at must find a cut whose glyphs all keep their fill (the letter inside any
// outline) on the screens of the set (pixels per point 1; 1.5 and 2; 2.25, 3.375 and 4.27 for the
// 4x set).
TEST_P(FontSet, EveryGlyphKeepsItsInkAtEverySizeItIsDrawnAt) {
    const int scale = GetParam();
    const std::map<int, std::vector<double>> screens = {
        {1, {1.0}}, {2, {1.5, 2.0}}, {4, {2.25, 3.375, 4.27}}};
    for (const DrawnText& text : kDrawn) {
        const Family family(text.font, scale);
        const pf::Font& cut = family.fonts.front()->font.cutFor(text.points);
        const assetfiles::Pixels& page = family.byFont.at(&cut)->page;
        const std::uint32_t fill = fillOf(text.font);
        for (const double pixelsPerPoint : screens.at(scale)) {
            const double ratio = text.points * pixelsPerPoint / cut.size();
            for (const char* c = text.chars; *c != '\0'; ++c) {
                const pf::Glyph* g = cut.glyph(static_cast<unsigned char>(*c));
                if (g == nullptr) {
                    ADD_FAILURE() << cut.name() << " lacks '" << *c << "'";
                    continue;
                }
                if (*c != ' ') {
                    EXPECT_TRUE(keepsFill(page, *g, ratio, fill))
                        << "'" << *c << "' of " << text.font << " at " << text.points << " pt, "
                        << pixelsPerPoint << " pixels a point, drawn from " << cut.name();
                }
            }
        }
    }
}

/// The glyph's pixels of half opacity or more, in a box placed against the pen; given a
/// `fill` (0xRRGGBB), only those of that colour: what reads as the letter inside any outline
/// and shadow.
struct InkMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    [[nodiscard]] bool at(int x, int y) const {
        x -= left;
        y -= top;
        return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x];
    }
};

InkMask inkOf(const Loaded& l, char c, std::optional<std::uint32_t> fill = std::nullopt) {
    const pf::Glyph* g = l.font.glyph(static_cast<unsigned char>(c));
    if (g == nullptr) {
        throw std::runtime_error(l.font.name() + " lacks " + c);
    }
    InkMask m{g->xoffset, g->yoffset, g->width, g->height, {}};
    for (int y = 0; y < g->height; ++y) {
        for (int x = 0; x < g->width; ++x) {
            const std::uint32_t px = l.page.at(g->x + x, g->y + y);
            const int a = static_cast<int>(px >> 24);
            bool near = a >= 128;
            // Premultiplied: the fill shows as its channels times the alpha.
            for (int shift : {16, 8, 0}) {
                if (!fill) {
                    break;
                }
                const int want = static_cast<int>((*fill >> shift) & 0xFF) * a / 255;
                near = near && std::abs(static_cast<int>((px >> shift) & 0xFF) - want) <= 48;
            }
            m.ink.push_back(near);
        }
    }
    return m;
}

/// Pixels inked in one mask only, over the pixels inked in either.
double maskDifference(const InkMask& a, const InkMask& b) {
    int either = 0;
    int one = 0;
    const int x0 = std::min(a.left, b.left);
    const int y0 = std::min(a.top, b.top);
    const int x1 = std::max(a.left + a.width, b.left + b.width);
    const int y1 = std::max(a.top + a.height, b.top + b.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            either += a.at(x, y) || b.at(x, y);
            one += a.at(x, y) != b.at(x, y);
        }
    }
    return either == 0 ? 0.0 : static_cast<double>(one) / either;
}

// "13%" must not read as "13X": in every font and cut that holds both, what reads as the
// letter (its fill, inside any outline) differs between the two in a good part of its
// pixels.
TEST_P(FontSet, PercentIsNotConfusedWithX) {
    const int scale = GetParam();
    int checked = 0;
    for (const assetgen::FontDef& def : assetgen::manifest().fonts) {
        if (def.chars.find('%') == std::string::npos || def.chars.find('X') == std::string::npos) {
            continue;
        }
        const Family family(def.name, scale);
        for (const auto& l : family.fonts) {
            const std::uint32_t fill = rgbOf(def.fill);
            EXPECT_GE(maskDifference(inkOf(*l, '%', fill), inkOf(*l, 'X', fill)), 0.5)
                << l->font.name() << " at " << scale << "x";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The missions text stands on white panels, drawn in white: most of its ink must stand out
// from white, or the letters show as hollow outlines.
TEST_P(FontSet, MissionsTextStandsOutOnItsWhitePanel) {
    const Family family("munroSmall_missionsText", GetParam());
    for (const auto& l : family.fonts) {
        for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789%")) {
            const pf::Glyph& g = *l->font.glyph(static_cast<unsigned char>(c));
            int ink = 0;
            int dark = 0;
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    const std::uint32_t px = l->page.at(g.x + x, g.y + y);
                    const int a = static_cast<int>(px >> 24);
                    if (a < 128) {
                        continue;
                    }
                    ++ink;
                    // Premultiplied over white: a channel shows as its value plus the
                    // white let through.
                    int lightest = 0;
                    for (int shift : {16, 8, 0}) {
                        lightest =
                            std::max(lightest, static_cast<int>((px >> shift) & 0xFF) + 255 - a);
                    }
                    dark += lightest <= 160;
                }
            }
            EXPECT_GE(dark * 10, ink * 8) << "'" << c << "' of " << l->font.name() << " shows "
                                          << dark << " of its " << ink << " pixels on white";
        }
    }
}

// The "small" fonts are a face of their own, not their namesake's glyphs under another name.
TEST_P(FontSet, SmallFontsDifferFromTheirBigSiblings) {
    const int scale = GetParam();
    const std::pair<const char*, const char*> siblings[] = {
        {"munroSmall_popupText", "munro_endGameTf"},
        {"munroSmall_pinkBorder", "munro_pinkBorder"},
        {"munroSmall_missionsText", "munro_endGameTf"},
    };
    for (const auto& [small, big] : siblings) {
        const Loaded bigFont = load(big, scale);
        const Family family(small, scale);
        for (const auto& l : family.fonts) {
            int same = 0;
            const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            for (const char c : letters) {
                // The shapes alone, wherever the line puts them.
                InkMask a = inkOf(*l, c);
                InkMask b = inkOf(bigFont, c);
                a.left = a.top = b.left = b.top = 0;
                same += maskDifference(a, b) < 0.1;
            }
            EXPECT_LT(same, 3) << l->font.name() << " draws " << same << " of " << letters.size()
                               << " capitals as " << big << " does, at " << scale << "x";
        }
    }
}

// Numbers over the mission icons count up in place: every digit advances alike.
TEST_P(FontSet, MissionDigitsAreTabular) {
    const int scale = GetParam();
    for (const char* name : {"colfaxBold_missions", "colfaxBold_missions1"}) {
        const Loaded l = load(name, scale);
        std::set<int> advances;
        for (char c = '0'; c <= '9'; ++c) {
            advances.insert(l.font.glyph(static_cast<unsigned char>(c))->xadvance);
        }
        EXPECT_EQ(advances.size(), 1u) << name << " at " << scale << "x";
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
        std::vector<std::string> names{def.name};
        for (const int size : def.cuts) {
            names.push_back(def.name + "@" + std::to_string(size));
        }
        for (const std::string& name : names) {
            const Loaded one = load(name, 1);
            for (int scale : {2, 4}) {
                const Loaded big = load(name, scale);
                for (const auto& [id, c1] : one.font.glyphs()) {
                    const auto& cs = big.font.glyphs().at(id);
                    ASSERT_EQ(cs.width, c1.width * scale) << name << " char " << id;
                    ASSERT_EQ(cs.height, c1.height * scale) << name << " char " << id;
                    EXPECT_EQ(cs.xadvance, c1.xadvance * scale) << name << " char " << id;
                    int mismatches = 0;
                    for (int y = 0; y < cs.height; ++y) {
                        for (int x = 0; x < cs.width; ++x) {
                            mismatches += big.page.at(cs.x + x, cs.y + y) !=
                                          one.page.at(c1.x + x / scale, c1.y + y / scale);
                        }
                    }
                    EXPECT_EQ(mismatches, 0) << name << " char " << id << " at " << scale << "x";
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// A reduced cut is its font drawn smaller with each pixel averaged over the area it covers:
// no stroke may go missing or thicken, as nearest or two-tap sampling would make it. Each
// glyph keeps its ink in proportion to its area, its pen advance and its place on the line.
TEST(FontSet, ReducedCutsKeepEveryGlyphsInkInProportion) {
    int checked = 0;
    for (const assetgen::FontDef& def : assetgen::manifest().fonts) {
        for (const int size : def.reducedCuts) {
            const double ratio = double(size) / def.nativeSize;
            const std::string name = def.name + "@" + std::to_string(size);
            for (const int scale : {1, 2, 4}) {
                const Loaded full = load(def.name, scale);
                const Loaded cut = load(name, scale);
                const auto ink = [](const Loaded& l, const pf::Glyph& g) {
                    double sum = 0.0;
                    for (int y = 0; y < g.height; ++y) {
                        for (int x = 0; x < g.width; ++x) {
                            sum += l.page.at(g.x + x, g.y + y) >> 24;
                        }
                    }
                    return sum;
                };
                for (const auto& [id, g] : full.font.glyphs()) {
                    const pf::Glyph& r = cut.font.glyphs().at(id);
                    const double want = ink(full, g) * ratio * ratio;
                    EXPECT_NEAR(ink(cut, r), want, want * 0.02 + 1.0)
                        << name << " char " << id << " at " << scale << "x";
                    EXPECT_NEAR(r.xadvance, g.xadvance * ratio, 0.5) << name << " char " << id;
                    ++checked;
                }
                EXPECT_NEAR(cut.font.base(), full.font.base() * ratio, 0.5) << name;
                EXPECT_NEAR(cut.font.lineHeight(), full.font.lineHeight() * ratio, 0.5) << name;
            }
        }
    }
    EXPECT_GT(checked, 0) << "no reduced cut in the manifest";
}

}  // namespace
