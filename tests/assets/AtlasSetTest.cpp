/*
 * Checks the picture assets on disk against the manifest and against one another, at 1x, 2x and
 * 4x. The AtlasSet tests run once per scale, and those that need an atlas read it afresh from that
 * scale's folder, so they share no state and need no order. A frame name leads through the atlas
 * to a page and a rectangle; the pixel tests then read that page's PNG and address it by the
 * frame's origin plus an offset. The Manifest tests compare manifest entries alone, while the
 * loading pictures have their own folder and JSON, parsed directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "AssetFiles.h"
#include "Manifest.h"

namespace {

namespace fs = std::filesystem;
using assetfiles::assetRoot;

fs::path scaleDir(int scale) {
    return assetRoot() / "assets" / (std::to_string(scale) + "x");
}

// The parameter is the scale. The tests written with TEST_P run only through the
// INSTANTIATE_TEST_SUITE_P below, which supplies the values 1, 2 and 4.
class AtlasSet : public ::testing::TestWithParam<int> {};

TEST_P(AtlasSet, HoldsEveryManifestPictureAtItsScaledSize) {
    const int scale = GetParam();
    const assetfiles::Atlas atlas = assetfiles::readAtlases(scaleDir(scale));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(atlas.duplicates.empty()) << "first duplicate: " << atlas.duplicates.front();
    std::size_t expected = 0;
    for (const assetgen::PictureDef& def : assetgen::manifest().pictures) {
        for (const std::string& name : def.frameNames()) {
            // Counted before the lookup, so a missing picture still belongs to the expected total.
            // The closing size comparison could not notice one missing name offset by one stray
            // name; the lookup here reports the missing one.
            ++expected;
            auto it = atlas.frames.find(name);
            if (it == atlas.frames.end()) {
                // Records the failure and goes on, so one run lists every missing name instead of
                // stopping at the first.
                ADD_FAILURE() << "'" << name << "' is missing at " << scale << "x";
                continue;
            }
            EXPECT_EQ(it->second.w, def.width * scale) << name << " at " << scale << "x";
            EXPECT_EQ(it->second.h, def.height * scale) << name << " at " << scale << "x";
        }
    }
    // Nothing beyond the manifest either: a stray frame would be art nobody asked for.
    EXPECT_EQ(atlas.frames.size(), expected);
}

TEST_P(AtlasSet, FramesLieInsideTheirPagesWithoutOverlapping) {
    const int scale = GetParam();
    const assetfiles::Atlas atlas = assetfiles::readAtlases(scaleDir(scale));
    // Without a page the loops below would have nothing to check and the test would pass on an
    // empty set.
    ASSERT_FALSE(atlas.pageSizes.empty());
    for (const auto& [page, declared] : atlas.pageSizes) {
        const auto actual = assetfiles::pngSize(scaleDir(scale) / page);
        // Must stop the test here, since the lines below dereference the optional.
        ASSERT_TRUE(actual.has_value()) << page << " is not a PNG";
        EXPECT_EQ(*actual, declared) << page << ": the JSON and the PNG disagree on the size";
        EXPECT_LE(actual->first, 4096) << page;
        EXPECT_LE(actual->second, 4096) << page;
    }
    // Holds pointers into atlas.frames, which is const and outlives this map. Grouping by page
    // matters because frames on different pages may share coordinates.
    std::map<std::string, std::vector<const assetfiles::Frame*>> byPage;
    for (const auto& [name, f] : atlas.frames) {
        const auto [w, h] = atlas.pageSizes.at(f.page);
        // The right and bottom edges are exclusive: on a page 100 wide, a frame at x 90 with width
        // 10 just fits, as 90 + 10 <= 100.
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= w && f.y + f.h <= h)
            << name << " lies outside " << f.page;
        byPage[f.page].push_back(&f);
    }
    for (const auto& [page, frames] : byPage) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Starting at i + 1 takes each pair once and never compares a frame with itself.
            for (std::size_t j = i + 1; j < frames.size(); ++j) {
                const auto& a = *frames[i];
                const auto& b = *frames[j];
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching counts as apart: a frame at x 0 with width 10 and one at x 10 share no
                // pixel.
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << "two frames overlap on " << page << " at (" << a.x << ", "
                                   << a.y << ") and (" << b.x << ", " << b.y << ")";
            }
        }
    }
}

TEST_P(AtlasSet, HasAContactSheet) {
    const fs::path sheet =
        assetRoot() / "assets" / ("contact-" + std::to_string(GetParam()) + "x.png");
    const auto size = assetfiles::pngSize(sheet);
    ASSERT_TRUE(size.has_value()) << sheet;
    EXPECT_GT(size->second, 0);
}

// Strips the run lays end to end one point closer than their width: a column must equal
// the column one period to its right, or a seam shows where two copies meet.
TEST_P(AtlasSet, StripsRepeatSeamlesslyAtTheirLayingPitch) {
    const int scale = GetParam();
    struct Strip {
        const char* name;
        int period;  ///< points
    };
    const Strip strips[] = {
        {"pinksOfSky_topCloud1", 479},
        {"pinksOfSky_topCloud2", 479},
        {"pinksOfSky_bottomCloud", 479},
        {"islandLife_topCloud1", 479},
        {"islandLife_topCloud2", 479},
        {"islandLife_bottomCloud", 479},
        {"screenBg_bg", 479},
        {"sceneBg_audition0000", 477},
        {"sceneBg_audition0001", 477},
        {"sceneBg_audition0002", 477},
    };
    const assetfiles::Atlas atlas = assetfiles::readAtlases(scaleDir(scale));
    std::map<std::string, assetfiles::Pixels> pages;
    for (const Strip& strip : strips) {
        const auto it = atlas.frames.find(strip.name);
        ASSERT_NE(it, atlas.frames.end()) << strip.name;
        const assetfiles::Frame& f = it->second;
        // Strips may share a page, so each page is decoded once and kept for the later strips.
        if (pages.count(f.page) == 0) {
            pages[f.page] = assetfiles::readPng(scaleDir(scale) / f.page);
        }
        const assetfiles::Pixels& px = pages[f.page];
        const int shift = strip.period * scale;
        // If the shift reached the frame's width, the loop below would compare no column, worst
        // would stay 0 and the strip would pass unchecked.
        ASSERT_LT(shift, f.w) << strip.name;
        int worst = 0;
        // Only the columns that a second copy would cover are compared. A strip 480 points wide
        // with period 479 is 960 pixels at 2x and shifts by 958, which leaves columns 0 and 1 to
        // match 958 and 959.
        for (int x = 0; x + shift < f.w; ++x) {
            for (int y = 0; y < f.h; ++y) {
                const std::uint32_t a = px.at(f.x + x, f.y + y);
                const std::uint32_t b = px.at(f.x + x + shift, f.y + y);
                // Takes the four 8-bit channels in turn, alpha included, and keeps the largest
                // difference found anywhere in the strip.
                for (int ch = 0; ch < 32; ch += 8) {
                    const int d =
                        static_cast<int>((a >> ch) & 0xFF) - static_cast<int>((b >> ch) & 0xFF);
                    worst = std::max(worst, std::abs(d));
                }
            }
        }
        // Allows a difference of up to 6 out of 255 per channel, so the columns need not be
        // identical.
        EXPECT_LE(worst, 6) << strip.name << " at " << scale << "x shows a seam";
    }
}

TEST_P(AtlasSet, TheWarningLineLeavesItsEdgesClearSoItsCopiesShowNoSeam) {
    // The run lays copies of the line end to end at positions that fall between pixels;
    // anything drawn up to a copy's edge shows there as a light or dark stripe.
    const int scale = GetParam();
    const assetfiles::Atlas atlas = assetfiles::readAtlases(scaleDir(scale));
    const auto it = atlas.frames.find("rocketLine");
    ASSERT_NE(it, atlas.frames.end());
    const assetfiles::Frame& f = it->second;
    const assetfiles::Pixels px = assetfiles::readPng(scaleDir(scale) / f.page);
    const int border = scale;  // one point each side
    int atEdges = 0;
    int inked = 0;
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            // The top byte is alpha, so any coverage at all counts as ink, however faint. The
            // conditional below picks which counter receives it.
            const bool ink = (px.at(f.x + x, f.y + y) >> 24) != 0;
            (x < border || x >= f.w - border ? atEdges : inked) += ink ? 1 : 0;
        }
    }
    EXPECT_EQ(atEdges, 0) << "pixels drawn in the line's first or last point";
    // A blank picture would pass the edge check, so more than a tenth of the frame's area must be
    // inked inside the border.
    EXPECT_GT(inked, f.w * f.h / 10) << "the line's marks are missing";
}

INSTANTIATE_TEST_SUITE_P(Scales, AtlasSet, ::testing::Values(1, 2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

// An animation is found by its prefix, so no other picture may start with that prefix.
TEST(Manifest, NoOtherPictureStartsWithAnAnimationPrefix) {
    const auto& pictures = assetgen::manifest().pictures;
    for (const assetgen::PictureDef& anim : pictures) {
        if (!anim.isAnimation()) {
            continue;
        }
        for (const assetgen::PictureDef& other : pictures) {
            // Skips the animation itself by address, as its own frames do start with its name. A
            // second entry with the same name is still compared.
            if (&other == &anim) {
                continue;
            }
            for (const std::string& name : other.frameNames()) {
                // Searching backwards from position 0 can match only at the start, so a result of
                // 0 means the name begins with the prefix; a match further in is not found and
                // gives npos.
                EXPECT_NE(name.rfind(anim.name, 0), 0u)
                    << "'" << name << "' would be taken for a frame of '" << anim.name << "'";
            }
        }
    }
}

// Every button has its pressed twin of the same size.
TEST(Manifest, EveryButtonHasADownPictureOfItsSize) {
    std::map<std::string, const assetgen::PictureDef*> byName;
    for (const auto& def : assetgen::manifest().pictures) {
        byName[def.name] = &def;
    }
    for (const auto& [name, def] : byName) {
        const std::string suffix = "Down";
        // The length test comes first so that the subtraction below cannot wrap around for short
        // names. A picture called just "Down" is skipped too, as nothing would remain for its
        // twin's name.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string up = name.substr(0, name.size() - suffix.size());
        auto it = byName.find(up);
        ASSERT_NE(it, byName.end()) << name << " has no up picture";
        EXPECT_EQ(it->second->width, def->width) << name;
        EXPECT_EQ(it->second->height, def->height) << name;
    }
}

// Pixel art must stay crisp: its 2x and 4x pixels are exactly its 1x pixels repeated.
TEST(PixelArt, LargerScalesAreExactEnlargementsOfTheOneX) {
    std::map<int, assetfiles::Atlas> atlases;
    std::map<std::string, assetfiles::Pixels> pages;
    // Reads a page on first use and returns a reference into the map. References to std::map
    // elements survive later insertions, so the 1x page held below stays valid while larger pages
    // are added.
    auto pixels = [&](int scale, const std::string& page) -> const assetfiles::Pixels& {
        const std::string key = std::to_string(scale) + "/" + page;
        auto it = pages.find(key);
        if (it == pages.end()) {
            it = pages.emplace(key, assetfiles::readPng(scaleDir(scale) / page)).first;
        }
        return it->second;
    };
    for (int scale : {1, 2, 4}) {
        atlases[scale] = assetfiles::readAtlases(scaleDir(scale));
    }
    int checked = 0;
    for (const auto& def : assetgen::manifest().pictures) {
        if (!def.pixelArt) {
            continue;
        }
        for (const std::string& name : def.frameNames()) {
            const auto& f1 = atlases[1].frames.at(name);
            const auto& one = pixels(1, f1.page);
            for (int scale : {2, 4}) {
                const auto& fs = atlases[scale].frames.at(name);
                const auto& big = pixels(scale, fs.page);
                int mismatches = 0;
                for (int y = 0; y < fs.h; ++y) {
                    for (int x = 0; x < fs.w; ++x) {
                        // Integer division maps each block of scale by scale pixels to one source
                        // pixel: at 4x, columns 4 to 7 all compare with 1x column 1. Frame sizes
                        // are compared in HoldsEveryManifestPictureAtItsScaledSize, not here.
                        mismatches += big.at(fs.x + x, fs.y + y) !=
                                      one.at(f1.x + x / scale, f1.y + y / scale);
                    }
                }
                EXPECT_EQ(mismatches, 0) << name << " at " << scale << "x is not crisp";
            }
            ++checked;
        }
    }
    // Fails if no picture is marked as pixel art, when the loop above would have compared nothing.
    EXPECT_GT(checked, 0);
}

TEST(LoadingPictures, EachHoldsItsThreeChildrenDrawnAtItsScaleTheBackdropAt2xAtMost) {
    const fs::path dir = assetRoot() / "assets" / "loading";
    // The start-up looks these up by name before anything else is loaded.
    const auto& loading = assetgen::manifest().loading;
    // The fixed arrays below are indexed by position, so the count must be settled first; the
    // order of the entries is checked along with their names.
    ASSERT_EQ(loading.size(), 3u);
    const char* const names[] = {"LoadingMc1x", "LoadingMc2x", "LoadingMc4x"};
    const int scales[] = {1, 2, 4};
    for (std::size_t i = 0; i < loading.size(); ++i) {
        EXPECT_EQ(loading[i].name, names[i]);
        EXPECT_EQ(loading[i].scale, scales[i]);
        ASSERT_EQ(loading[i].children.size(), 3u);
        EXPECT_EQ(loading[i].children[0].name, "bg");
        EXPECT_EQ(loading[i].children[1].name, "logo");
        EXPECT_EQ(loading[i].children[2].name, "loadingTf");
    }
    for (const assetgen::LoadingDef& def : assetgen::manifest().loading) {
        std::ifstream in(dir / (def.name + ".json"));
        ASSERT_TRUE(in) << def.name << ".json is missing";
        const nlohmann::json doc = nlohmann::json::parse(in);
        const std::string page = doc["meta"]["image"].get<std::string>();
        EXPECT_EQ(page, def.name + ".png");
        const auto size = assetfiles::pngSize(dir / page);
        ASSERT_TRUE(size.has_value()) << page;
        for (const assetgen::PictureDef& child : def.children) {
            // The document is const, and operator[] on a const json object requires the key to
            // exist, so contains() has to come first.
            ASSERT_TRUE(doc["frames"].contains(child.name)) << def.name << " lacks " << child.name;
            const auto& f = doc["frames"][child.name]["frame"];
            // The backdrop, stretched over the screen by the start-up, is drawn at 2x at most.
            const int scale = child.name == "bg" ? std::min(def.scale, 2) : def.scale;
            EXPECT_EQ(f["w"].get<int>(), child.width * scale) << def.name << "/" << child.name;
            EXPECT_EQ(f["h"].get<int>(), child.height * scale) << def.name << "/" << child.name;
            EXPECT_LE(f["x"].get<int>() + f["w"].get<int>(), size->first);
            EXPECT_LE(f["y"].get<int>() + f["h"].get<int>(), size->second);
        }
        // The words start 11 points right of the logo's left edge (the start-up's rule) and
        // stand centred under it.
        const int logoW = doc["frames"]["logo"]["frame"]["w"].get<int>();
        const int wordsW = doc["frames"]["loadingTf"]["frame"]["w"].get<int>();
        // Both sides are a centre measured from the logo's left edge. At 2x, words 256 wide under
        // a logo 300 wide give 22 + 128 = 150. The halves are integer divisions, so an odd width
        // rounds down.
        EXPECT_EQ(11 * def.scale + wordsW / 2, logoW / 2) << def.name;
    }
}

}  // namespace
