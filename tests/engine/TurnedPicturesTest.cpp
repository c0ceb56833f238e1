/*
 * Compares pictures that TurnedPictures has turned and kept with the same pictures turned by SDL
 * while drawing. The fixture starts a headless engine and makes a small texture, red on the left
 * and green on the right, so that position, direction and blending can be read from the screen.
 * Each comparison clears to white, draws, and reduces the pixels to counts and centres with
 * look(). A second test covers the state of the source texture, the rounding of angles and the
 * size limit.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/TurnedPictures.h"

namespace pf {
namespace {

/// Where the red and the green pixels of a picture lie, and how red the red ones are.
struct Look {
    // These hold sums while look() scans and become averages at its end.
    double redX = 0.0, redY = 0.0, greenX = 0.0, greenY = 0.0;
    double redG = 0.0;  ///< the green channel of the reddest pixels (over white: the alpha)
    int red = 0, green = 0;
};

class TurnedPicturesTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 96;

    void SetUp() override {
        EngineConfig c;
        c.headless = true;
        c.virtualClock = true;
        c.widthPx = kSize;
        c.heightPx = kSize;
        engine = std::make_unique<Engine>(c);
        ASSERT_TRUE(engine->start());
        r = engine->renderer();
        // 24 × 12: the left half red, the right half green, both half transparent.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect left{0, 0, 12, 12};
        const SDL_Rect right{12, 0, 12, 12};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 128));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 128));
        picture = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
    // TearDown runs before the fixture's members are destroyed, so the texture goes while the
    // engine that owns its renderer still exists.
    void TearDown() override { SDL_DestroyTexture(picture); }

    void clearWhite() {
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
    }
    // Reads the whole target back and sorts pixels by colour. Red at alpha 128 over white gives
    // about 255, 127, 127, which passes the limits of 200 and 160. White fails them, and so do
    // edge pixels that are mostly white.
    Look look() {
        std::vector<Uint32> px(kSize * kSize);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kSize * 4);
        Look l;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                SDL_Color c;
                // RGBA32 names the byte order in memory, so the four bytes match SDL_Color on
                // machines of either endianness.
                std::memcpy(&c, &px[static_cast<std::size_t>(y * kSize + x)], 4);
                if (c.r > 200 && c.g < 160 && c.b < 160) {
                    l.redX += x;
                    l.redY += y;
                    l.redG += c.g;
                    ++l.red;
                } else if (c.g > 200 && c.r < 160 && c.b < 160) {
                    l.greenX += x;
                    l.greenY += y;
                    ++l.green;
                }
            }
        }
        // With no pixel of a colour its values stay 0 instead of being divided by zero.
        if (l.red > 0) {
            l.redX /= l.red;
            l.redY /= l.red;
            l.redG /= l.red;
        }
        if (l.green > 0) {
            l.greenX /= l.green;
            l.greenY /= l.green;
        }
        return l;
    }

    std::unique_ptr<Engine> engine;
    SDL_Renderer* r = nullptr;
    SDL_Texture* picture = nullptr;
    const SDL_Rect source{0, 0, 24, 12};
};

TEST_F(TurnedPicturesTest, AKeptTurnedPictureLooksLikeThePictureTurnedByTheRenderer) {
    struct Case {
        double degrees;  // on the step: the kept picture is turned exactly as much
        bool flip;
        int w, h;  // drawn size in pixels
    };
    // The picture is uniform from top to bottom, so a vertical flip before the turn changes
    // nothing. A flip after turning by 60° would look like a turn by -60° and move the centres.
    const Case cases[] = {{0.0, false, 24, 12},   {30.0, false, 24, 12},  {90.0, false, 24, 12},
                          {-46.0, false, 24, 12}, {178.0, false, 48, 24}, {60.0, true, 24, 12}};
    const float cx = 48.0f;
    const float cy = 48.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.degrees << "°, flip " << k.flip << ", " << k.w);
        clearWhite();
        const SDL_FRect dst{cx - static_cast<float>(k.w) / 2.0f,
                            cy - static_cast<float>(k.h) / 2.0f, static_cast<float>(k.w),
                            static_cast<float>(k.h)};
        // A null centre turns the picture about the middle of dst, so every case turns about (48,
        // 48).
        SDL_RenderCopyExF(r, picture, &source, &dst, k.degrees, nullptr,
                          k.flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        const Look direct = look();

        // A new object for each case, so no picture kept for an earlier case can be returned.
        TurnedPictures turned(r);
        SDL_FRect place{0.0f, 0.0f, 0.0f, 0.0f};
        SDL_Texture* t = turned.get(picture, source, k.w, k.h, k.degrees, k.flip, true, place);
        ASSERT_NE(t, nullptr);
        clearWhite();
        if (k.degrees == 0.0) {
            // The picture fills its rectangle: the ink kept is that rectangle, margins left out.
            EXPECT_EQ(place.w, static_cast<float>(k.w));
            EXPECT_EQ(place.h, static_cast<float>(k.h));
            EXPECT_EQ(place.x, -static_cast<float>(k.w) / 2.0f);
            EXPECT_EQ(place.y, -static_cast<float>(k.h) / 2.0f);
        }
        // place is relative to the centre of the turn. At 0° a 24 × 12 picture has place (-12, -6,
        // 24, 12) and lands at (36, 42).
        const SDL_FRect at{cx + place.x, cy + place.y, place.w, place.h};
        SDL_RenderCopyF(r, t, nullptr, &at);
        const Look kept = look();

        // Without these two checks, a pair of empty screens would compare as equal.
        ASSERT_GT(direct.red, 0);
        ASSERT_GT(direct.green, 0);
        // Turned edges are resampled, so counts may differ by a fifth and two more: 144 red pixels
        // allow 30 either way.
        EXPECT_NEAR(kept.red, direct.red, direct.red / 5 + 2);
        EXPECT_NEAR(kept.green, direct.green, direct.green / 5 + 2);
        EXPECT_NEAR(kept.redX, direct.redX, 1.0);
        EXPECT_NEAR(kept.redY, direct.redY, 1.0);
        EXPECT_NEAR(kept.greenX, direct.greenX, 1.0);
        EXPECT_NEAR(kept.greenY, direct.greenY, 1.0);
        // Half transparent red over white: blended once, not twice.
        EXPECT_NEAR(kept.redG, direct.redG, 12.0);
    }
}

TEST_F(TurnedPicturesTest, LeavesTheSourceAsItWasAndRefusesLargePictures) {
    // Values unlike SDL's defaults, so resetting the texture to defaults instead of restoring it
    // would show.
    SDL_SetTextureAlphaMod(picture, 77);
    SDL_SetTextureColorMod(picture, 10, 20, 30);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    TurnedPictures turned(r);
    SDL_FRect size{0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_NE(turned.get(picture, source, 24, 12, 31.0, false, true, size), nullptr);
    Uint8 a = 0, cr = 0, cg = 0, cb = 0;
    SDL_GetTextureAlphaMod(picture, &a);
    SDL_GetTextureColorMod(picture, &cr, &cg, &cb);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture, &blend);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(picture, &scale);
    EXPECT_EQ(a, 77);
    EXPECT_EQ(cr, 10);
    EXPECT_EQ(cg, 20);
    EXPECT_EQ(cb, 30);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(scale, SDL_ScaleModeNearest);
    // 29.2° and 30.8° round to the step of 30°; 31.2° to the next.
    EXPECT_EQ(turned.get(picture, source, 24, 12, 29.2, false, true, size),
              turned.get(picture, source, 24, 12, 30.8, false, true, size));
    // Two different textures, so the step of 30° and the next one are kept side by side.
    EXPECT_NE(turned.get(picture, source, 24, 12, 31.2, false, true, size),
              turned.get(picture, source, 24, 12, 30.8, false, true, size));
    // One side a single pixel over the limit is enough for a null result.
    EXPECT_EQ(
        turned.get(picture, source, TurnedPictures::kMaxSidePx + 1, 12, 30.0, false, true, size),
        nullptr);
}

}  // namespace
}  // namespace pf
