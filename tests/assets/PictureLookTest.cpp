#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "Manifest.h"

// Looks of single generated pictures that a glance at the game would catch: read from the
// atlases as the game loads them.

namespace {

namespace fs = std::filesystem;

/// The pictures of one scale, each cut out of its page.
class PictureSet {
  public:
    explicit PictureSet(int scale)
        : _dir(assetfiles::assetRoot() / "assets" / (std::to_string(scale) + "x")),
          _atlas(assetfiles::readAtlases(_dir)) {}

    /// Pixels of `name` as premultiplied 0xAARRGGBB, or an empty picture when it is missing.
    assetfiles::Pixels picture(const std::string& name) {
        const auto it = _atlas.frames.find(name);
        if (it == _atlas.frames.end()) {
            ADD_FAILURE() << "no picture " << name;
            return {};
        }
        const assetfiles::Frame& f = it->second;
        auto page = _pages.find(f.page);
        if (page == _pages.end()) {
            page = _pages.emplace(f.page, assetfiles::readPng(_dir / f.page)).first;
        }
        assetfiles::Pixels out{f.w, f.h, {}};
        out.data.reserve(static_cast<std::size_t>(f.w) * f.h);
        for (int y = 0; y < f.h; ++y) {
            for (int x = 0; x < f.w; ++x) {
                out.data.push_back(page->second.at(f.x + x, f.y + y));
            }
        }
        return out;
    }

  private:
    fs::path _dir;
    assetfiles::Atlas _atlas;
    std::map<std::string, assetfiles::Pixels> _pages;
};

int alpha(std::uint32_t p) {
    return static_cast<int>(p >> 24);
}

/// Rec. 601 luma of an opaque pixel, 0..255.
double luma(std::uint32_t p) {
    return 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
}

TEST(PictureLook, CrispPicturesHaveNoPartlyClearPixels) {
    PictureSet set(1);
    int checked = 0;
    for (const auto& def : assetgen::manifest().pictures) {
        if (!def.pixelArt) {
            continue;
        }
        for (const std::string& name : def.frameNames()) {
            const assetfiles::Pixels px = set.picture(name);
            int partial = 0;
            for (std::uint32_t p : px.data) {
                partial += alpha(p) != 0 && alpha(p) != 255;
            }
            EXPECT_EQ(partial, 0) << name << " has partly clear pixels";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The three home sheep are one flock, not one sheep three times: laid over each other at a
// common size, their silhouettes part on more than a tenth of the pixels they cover.
TEST(PictureLook, TheThreeHomeSheepHaveTheirOwnSilhouettes) {
    PictureSet set(2);
    constexpr int kW = 80;
    constexpr int kH = 64;
    std::vector<std::vector<bool>> masks;
    for (const char* name : {"homePageSheep1", "homePageSheep2", "homePageSheep3"}) {
        const assetfiles::Pixels px = set.picture(name);
        ASSERT_GT(px.width, 0);
        std::vector<bool> mask(kW * kH);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                mask[y * kW + x] = alpha(px.at(x * px.width / kW, y * px.height / kH)) >= 128;
            }
        }
        masks.push_back(std::move(mask));
    }
    for (std::size_t a = 0; a < masks.size(); ++a) {
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int either = 0;
            int one = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                either += masks[a][i] || masks[b][i];
                one += masks[a][i] != masks[b][i];
            }
            EXPECT_GT(one, either / 10)
                << "sheep " << a + 1 << " and " << b + 1 << ": " << one << " of " << either;
        }
    }
}

// The run's sky is stretched sideways to the screen and drawn as filled rows, which only
// works while every row is one opaque colour; and it is more than a plain gradient: above
// its brightest row the sky darkens again in places, where its haze layers begin.
TEST(PictureLook, TheRunSkyHasUniformRowsAndLayers) {
    for (int scale : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(scale) + "x");
        PictureSet set(scale);
        const assetfiles::Pixels px = set.picture("bg1_1");
        ASSERT_GT(px.height, 0);
        std::vector<double> rows;
        int mixedRows = 0;
        for (int y = 0; y < px.height; ++y) {
            const std::uint32_t first = px.at(0, y);
            bool uniform = alpha(first) == 255;
            for (int x = 1; x < px.width && uniform; ++x) {
                uniform = px.at(x, y) == first;
            }
            mixedRows += !uniform;
            rows.push_back(luma(first));
        }
        EXPECT_EQ(mixedRows, 0);
        const auto brightest = std::max_element(rows.begin(), rows.end()) - rows.begin();
        int darkerSteps = 0;
        for (std::ptrdiff_t y = 1; y < brightest; ++y) {
            darkerSteps += rows[y] < rows[y - 1] - 2.0;
        }
        EXPECT_GE(darkerSteps, 3);
    }
}

// "TAP" stands over the finger in both frames: three letters of white ink, apart, in the
// top band, which the finger and its ripple keep clear of.
TEST(PictureLook, TheTapPromptSpellsThreeLettersAboveTheFinger) {
    constexpr int kWordBottom = 19;  // points
    for (int scale : {1, 2}) {
        PictureSet set(scale);
        for (const char* name : {"tapToFly0000", "tapToFly0001"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "x");
            const assetfiles::Pixels px = set.picture(name);
            ASSERT_GT(px.width, 0);
            std::vector<bool> whiteColumn(px.width, false);
            for (int x = 0; x < px.width; ++x) {
                for (int y = 0; y < kWordBottom * scale; ++y) {
                    const std::uint32_t p = px.at(x, y);
                    if (alpha(p) == 255 && luma(p) > 245.0) {
                        whiteColumn[x] = true;
                    }
                }
            }
            int letters = 0;
            for (int x = 0; x < px.width; ++x) {
                letters += whiteColumn[x] && (x == 0 || !whiteColumn[x - 1]);
            }
            EXPECT_EQ(letters, 3);
        }
    }
}

// The message popup's words are light pink: where they lie (the message block under the
// title bar, x 20..340, y 47..151) the panel must stay dark.
TEST(PictureLook, TheMessagePanelIsDarkUnderTheMessage) {
    PictureSet set(1);
    const assetfiles::Pixels px = set.picture("popupBg");
    ASSERT_EQ(px.width, 360);
    int light = 0;
    for (int y = 47; y < 151; ++y) {
        for (int x = 20; x < 340; ++x) {
            const std::uint32_t p = px.at(x, y);
            light += alpha(p) < 255 || luma(p) > 140.0;
        }
    }
    EXPECT_EQ(light, 0);
}

}  // namespace
