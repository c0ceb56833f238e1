#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "HeadlessConfig.h"
#include "engine/Engine.h"
#include "engine/UniformRows.h"

namespace pf {
namespace {

constexpr int kW = 400;
constexpr int kH = 300;
constexpr int kPictureW = 64;
constexpr int kPictureH = 160;

/// A page of three pictures stacked: a gradient of one-colour opaque rows, the same with one
/// pixel off in one row, and the same with one row half transparent.
class UniformRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig c = test::headlessConfig();
        c.widthPx = kW;
        c.heightPx = kH;
        engine = std::make_unique<Engine>(c);
        ASSERT_TRUE(engine->start());
        r = engine->renderer();
        std::vector<std::uint32_t> px(static_cast<std::size_t>(kPictureW) * kPictureH * 3);
        for (int part = 0; part < 3; ++part) {
            for (int j = 0; j < kPictureH; ++j) {
                // Steep and uneven steps, so a row off by one shows.
                const auto v = static_cast<std::uint32_t>((j * 37 + (j * j) % 11) % 256);
                const std::uint32_t colour = 0xFF000000u | (v << 16) | ((255 - v) << 8) | (v / 2);
                for (int i = 0; i < kPictureW; ++i) {
                    px[static_cast<std::size_t>((part * kPictureH + j) * kPictureW + i)] = colour;
                }
            }
        }
        px[static_cast<std::size_t>((kPictureH + 70) * kPictureW + 40)] ^= 0x00010000u;
        for (int i = 0; i < kPictureW; ++i) {
            px[static_cast<std::size_t>((2 * kPictureH + 90) * kPictureW + i)] &= 0x80FFFFFFu;
        }
        page = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kPictureW, kPictureH * 3);
        ASSERT_NE(page, nullptr);
        SDL_UpdateTexture(page, nullptr, px.data(), kPictureW * 4);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
    }
    void TearDown() override { SDL_DestroyTexture(page); }

    static SDL_Rect picture(int part) {
        return SDL_Rect{0, part * kPictureH, kPictureW, kPictureH};
    }

    std::vector<std::uint32_t> screen() {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
        return px;
    }
    void clear() {
        SDL_SetRenderDrawColor(r, 10, 200, 30, 255);
        SDL_RenderClear(r);
    }

    std::unique_ptr<Engine> engine;
    SDL_Renderer* r = nullptr;
    SDL_Texture* page = nullptr;
};

TEST_F(UniformRowsTest, RowsGiveTheStretchedPicturesPixels) {
    const SDL_FRect cases[] = {
        {-7.3f, -5.6f, 414.6f, 311.2f},    // past every edge, taller: the run's backdrop
        {12.5f, 20.25f, 300.7f, 250.9f},   // inside the screen
        {-60.0f, -40.0f, 560.0f, 130.5f},  // shorter than the picture, cut at the top
        {-20.0f, 150.0f, 500.0f, 400.0f},  // cut at the bottom
    };
    for (const SDL_FRect& dst : cases) {
        SCOPED_TRACE(::testing::Message() << dst.x << "," << dst.y << " " << dst.w << "x" << dst.h);
        const SDL_Rect source = picture(0);
        clear();
        SDL_RenderCopyF(r, page, &source, &dst);
        const auto copied = screen();
        UniformRows rows(r);
        clear();
        ASSERT_TRUE(rows.draw(page, source, dst));
        EXPECT_EQ(screen(), copied);
        // Drawn again at the same height, from what it kept.
        clear();
        ASSERT_TRUE(rows.draw(page, source, dst));
        EXPECT_EQ(screen(), copied);
    }
}

TEST_F(UniformRowsTest, OtherPicturesAndSmallOrUnscaledDrawsAreLeftToTheCaller) {
    struct Case {
        const char* what;
        SDL_Rect source;
        SDL_FRect dst;
    };
    const Case cases[] = {
        {"one pixel off in a row", picture(1), {0, 0, 400, 300}},
        {"a half transparent row", picture(2), {0, 0, 400, 300}},
        {"too small to be worth it", picture(0), {0, 0, 200, 300}},
        {"not stretched", picture(0), {10, 10, kPictureW, kPictureH}},
        {"a rectangle off the page", SDL_Rect{0, 400, kPictureW, kPictureH}, {0, 0, 400, 300}},
    };
    UniformRows rows(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        const auto before = screen();
        EXPECT_FALSE(rows.draw(page, c.source, c.dst));
        EXPECT_EQ(screen(), before);
    }
}

TEST_F(UniformRowsTest, TexturesThatCannotBeReadAreLeftToTheCaller) {
    // A static texture cannot be locked, so its pixels are never read.
    SDL_Texture* still = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           kPictureW, kPictureH);
    ASSERT_NE(still, nullptr);
    UniformRows rows(r);
    EXPECT_FALSE(rows.draw(still, picture(0), SDL_FRect{0, 0, 400, 300}));
    SDL_DestroyTexture(still);
}

// A texture made where a destroyed one lay has the old pointer but no serial yet; the
// allocator decides when that happens, so the test stages it on the page itself.
TEST_F(UniformRowsTest, ANewTextureWhereAnOldOneLayIsReadAfresh) {
    UniformRows rows(r);
    const SDL_FRect screenWide{0, 0, kW, kH};
    ASSERT_TRUE(rows.draw(page, picture(0), screenWide));
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kPictureW) * kPictureH * 3);
    for (std::size_t i = 0; i < px.size(); ++i) {
        px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    SDL_UpdateTexture(page, nullptr, px.data(), kPictureW * 4);
    SDL_SetTextureUserData(page, nullptr);
    EXPECT_FALSE(rows.draw(page, picture(0), screenWide));
}

}  // namespace
}  // namespace pf
