/*
 * Draws small scenes in a 480 by 320 headless engine and reads pixels back to see which colours
 * landed where. A test puts objects on the stage, calls render, and then samples points on both
 * sides of an edge or scans a square for greys. Where cases run in a loop, each takes its object
 * off the stage again, so that the next one starts from the plain black background.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <memory>
#include <string>

#include "TestFrames.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TextField.h"

namespace pf {
namespace {

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig c;
        c.headless = true;
        c.virtualClock = true;
        c.widthPx = 480;
        c.heightPx = 320;
        engine = std::make_unique<Engine>(c);
        ASSERT_TRUE(engine->start());
        // As the first child this lies beneath whatever a test adds, so "nothing drawn here" can
        // be checked as black.
        engine->stage().addChild(std::make_shared<Quad>(480.0f, 320.0f, Color::hex(0x000000)));
    }
    SDL_Color pixel(int x, int y) {
        Uint32 value = 0;
        const SDL_Rect r{x, y, 1, 1};
        // RGBA32 names the byte order r, g, b, a on either endianness, which is also the layout of
        // SDL_Color, so the four bytes can be copied straight across.
        SDL_RenderReadPixels(engine->renderer(), &r, SDL_PIXELFORMAT_RGBA32, &value, 4);
        SDL_Color c;
        std::memcpy(&c, &value, 4);
        return c;
    }
    /// An 8 × 8 checker of single black and white pixels; the caller destroys it.
    SDL_Texture* checkerTexture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Uint8 v = (x + y) % 2 == 0 ? 255 : 0;
                // The pitch is in bytes and may include padding, so a quarter of it is the row
                // step in 32-bit pixels.
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, v, v, v, 255);
            }
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(engine->renderer(), s);
        // The texture has its own copy of the pixels, so the surface is no longer needed.
        SDL_FreeSurface(s);
        return t;
    }
    /// Whether the square of `side` pixels at (x, y) holds a grey between black and white:
    /// a checker sampled nearest holds none.
    bool anyGrey(int x0, int y0, int side) {
        for (int y = y0; y < y0 + side; ++y) {
            for (int x = x0; x < x0 + side; ++x) {
                const SDL_Color p = pixel(x, y);
                // The checker has equal channels, so red alone is enough. The margins of 20 at
                // each end keep a slightly rounded black or white from counting as grey.
                if (p.r > 20 && p.r < 235) {
                    return true;
                }
            }
        }
        return false;
    }
    void expectColor(int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        const SDL_Color c = pixel(x, y);
        // The tolerance of 2 absorbs rounding in blending and tinting; the position in the message
        // tells which sample failed.
        EXPECT_NEAR(c.r, r, 2) << x << "," << y;
        EXPECT_NEAR(c.g, g, 2) << x << "," << y;
        EXPECT_NEAR(c.b, b, 2) << x << "," << y;
    }
    /// Two `square`s 20 points apart side by side, at (100, 100) on the stage.
    std::shared_ptr<Container> twoSquares(const Frame& square) {
        auto panel = std::make_shared<Container>();
        auto a = std::make_shared<Image>(&square);
        auto b = std::make_shared<Image>(&square);
        // The squares cover 0 to 20 and 40 to 60, which makes the panel 60 by 20 and its gap 120
        // to 140 on the stage.
        b->x = 40.0f;
        panel->addChild(a);
        panel->addChild(b);
        panel->x = 100.0f;
        panel->y = 100.0f;
        engine->stage().addChild(panel);
        return panel;
    }

    // The fixture outlives the test body, so textures that a test destroys itself go before the
    // renderer they belong to.
    std::unique_ptr<Engine> engine;
};

TEST_F(RenderTest, DrawsPicturesRectanglesAlphaAndTintWhereTheyBelong) {
    test::SolidFrame red(engine->renderer(), 40, 20, SDL_Color{255, 0, 0, 255});
    auto img = std::make_shared<Image>(&red.frame);
    img->x = 100.0f;
    img->y = 50.0f;
    img->scaleX = 2.0f;  // 100..180 x 50..70
    engine->stage().addChild(img);
    auto half = std::make_shared<Quad>(20.0f, 20.0f, Color::hex(0x00FF00));
    half->x = 300.0f;
    half->y = 100.0f;
    half->alpha = 0.5f;
    engine->stage().addChild(half);
    auto tinted = std::make_shared<Image>(&red.frame);
    tinted->x = 10.0f;
    tinted->y = 200.0f;
    tinted->tint = Color::hex(0x808080);
    engine->stage().addChild(tinted);
    engine->render();

    expectColor(101, 51, 255, 0, 0);
    // Two points inside opposite corners prove the doubled width; the next sample, at 182, is just
    // past the right edge at 100 + 40 * 2 = 180.
    expectColor(178, 68, 255, 0, 0);
    expectColor(182, 60, 0, 0, 0);
    // Half of 255 over black is 127.5, and the tint gives 255 * 0x80 / 255 = 128, both well within
    // the tolerance.
    expectColor(310, 110, 0, 128, 0);
    expectColor(20, 210, 128, 0, 0);
}

TEST_F(RenderTest, ClipsChildrenAndRotatesAboutThePivot) {
    test::SolidFrame blue(engine->renderer(), 100, 100, SDL_Color{0, 0, 255, 255});
    auto box = std::make_shared<Container>();
    box->x = 50.0f;
    box->y = 50.0f;
    // The clip is in the box's own coordinates: with the box at (50, 50) it shows 50 to 80 each
    // way. The picture itself would reach 150, so only the clip can make (85, 60) black.
    box->clipRect = Rect{0, 0, 30, 30};
    box->addChild(std::make_shared<Image>(&blue.frame));
    engine->stage().addChild(box);

    test::SolidFrame white(engine->renderer(), 40, 10, SDL_Color{255, 255, 255, 255});
    auto bar = std::make_shared<Image>(&white.frame);
    bar->pivotX = 20.0f;
    bar->pivotY = 5.0f;
    bar->x = 300.0f;
    bar->y = 200.0f;
    bar->rotation = 3.14159265f / 2.0f;  // now 10 wide and 40 high about (300, 200)
    engine->stage().addChild(bar);
    engine->render();

    expectColor(60, 60, 0, 0, 255);
    expectColor(85, 60, 0, 0, 0);  // beyond the clip
    // Both samples tell a turned bar from an unturned one: turned, it covers 295..305 by 180..220;
    // unturned it would cover 280..320 by 195..205, leaving the first point black and the second
    // white.
    expectColor(300, 185, 255, 255, 255);
    expectColor(315, 200, 0, 0, 0);
}

TEST_F(RenderTest, ACachedContainerDrawsTheSameAndFollowsItsPosition) {
    test::SolidFrame green(engine->renderer(), 20, 20, SDL_Color{0, 255, 0, 255});
    const auto panel = twoSquares(green.frame);
    panel->setCached(true);
    engine->render();
    expectColor(105, 105, 0, 255, 0);
    expectColor(130, 105, 0, 0, 0);
    expectColor(145, 105, 0, 255, 0);

    panel->x = 200.0f;  // slides without being redrawn
    engine->render();
    // The squares now cover 200..220 and 240..260, so the old place must be black again and 245
    // falls in the second square.
    expectColor(105, 105, 0, 0, 0);
    expectColor(245, 105, 0, 255, 0);
}

TEST_F(RenderTest, ACachedPictureOverItsLimitIsDrawnAtFewerPixelsInTheSamePlace) {
    const float ppp = engine->contentScale();
    test::SolidFrame green(engine->renderer(), 20, 20, SDL_Color{0, 255, 0, 255});
    const int fullW = static_cast<int>(std::ceil(60.0f * ppp));
    const int fullH = static_cast<int>(std::ceil(20.0f * ppp));
    // The limit is compared with the picture's size in bytes, at four bytes a pixel.
    const std::size_t full = static_cast<std::size_t>(fullW) * static_cast<std::size_t>(fullH) * 4;
    struct Case {
        std::size_t limit;
        int divisor;  ///< of the picture's pixels each way
    };
    // A limit of 0 means none. At a content scale of 1 the full picture is 60 * 20 * 4 = 4800
    // bytes: 4800 still fits, 4799 halves each side to 30 by 10 (1200 bytes), and 1199 quarters
    // them to 15 by 5. A limit of 1 byte stays at a quarter too, so the reduction ends there even
    // when the result is still over the limit.
    for (const Case c :
         {Case{0, 1}, Case{full, 1}, Case{full - 1, 2}, Case{full / 4 - 1, 4}, Case{1, 4}}) {
        SCOPED_TRACE(c.limit);
        const auto panel = twoSquares(green.frame);
        panel->setCacheLimit(c.limit);
        panel->setCached(true);
        engine->render();
        const SDL_Point size = panel->cachedPictureSize();
        EXPECT_EQ(size.x, static_cast<int>(std::ceil(60.0f * ppp / static_cast<float>(c.divisor))));
        EXPECT_EQ(size.y, static_cast<int>(std::ceil(20.0f * ppp / static_cast<float>(c.divisor))));
        // Stretched back over the panel's own place: the squares and the gap between them.
        expectColor(110, 110, 0, 255, 0);
        expectColor(130, 110, 0, 0, 0);
        expectColor(150, 110, 0, 255, 0);
        expectColor(170, 110, 0, 0, 0);
        // Sliding in over the top edge: what shows is the same.
        panel->y = -10.0f;
        engine->render();
        // The panel now covers -10 to 10 down the screen, so row 5 is inside the squares and row
        // 12 just below them.
        expectColor(110, 5, 0, 255, 0);
        expectColor(130, 5, 0, 0, 0);
        expectColor(150, 5, 0, 255, 0);
        expectColor(110, 12, 0, 0, 0);
        // Without this the next case would be drawn over this panel, and its black samples could
        // show old squares.
        engine->stage().removeChild(panel.get());
    }
}

TEST_F(RenderTest, PixelArtIsSampledNearestOnlyAtWholeMultiplesOfItsPixels) {
    // A checker of single black and white pixels: nearest sampling gives only black and
    // white, linear filtering greys as well.
    Frame checker;
    checker.texture = checkerTexture();
    checker.source = SDL_Rect{0, 0, 8, 8};
    checker.width = 8.0f;
    checker.height = 8.0f;
    struct Case {
        float scale;
        bool grey;
    };
    // At 2 each source pixel fills exactly 2 by 2 screen pixels. At 1.5 or 2.5 they cannot all get
    // the same size, and at 0.75 there are too few screen pixels for them, so the picture is
    // filtered even though smoothing is off.
    for (const Case c : {Case{1.0f, false}, Case{2.0f, false}, Case{3.0f, false}, Case{1.5f, true},
                         Case{2.5f, true}, Case{0.75f, true}}) {
        SCOPED_TRACE(c.scale);
        auto img = std::make_shared<Image>(&checker);
        img->smoothing = false;
        img->x = 100.0f;
        img->y = 100.0f;
        img->scaleX = img->scaleY = c.scale;
        engine->stage().addChild(img);
        engine->render();
        // The scan covers just the drawn square: 12 pixels a side at 1.5, 6 at 0.75.
        EXPECT_EQ(anyGrey(100, 100, static_cast<int>(8.0f * c.scale)), c.grey);
        engine->stage().removeChild(img.get());
    }
    // The frame only points at the texture, so the test destroys it, after the last image has left
    // the stage.
    SDL_DestroyTexture(checker.texture);
}

// A hard-edged font ("smooth=0") is pixel art whatever the text field asks: nearest at whole
// multiples of its pixels, filtered at any other size. A smooth font is always filtered.
TEST_F(RenderTest, AHardEdgedFontIsDrawnAsPixelArt) {
    // One glyph, a checker of single black and white pixels.
    SDL_Texture* page = checkerTexture();
    struct Case {
        int smooth;  ///< the file's "smooth"
        float size;  ///< points; the font is 8
        bool grey;
    };
    // Against the font's size of 8 these are scales of 2, 3 and 1.5. The last case repeats the
    // scale of 2 with a smooth font, so only the font's own flag can account for its greys.
    for (const Case c : {Case{0, 16.0f, false}, Case{0, 24.0f, false}, Case{0, 12.0f, true},
                         Case{1, 16.0f, true}}) {
        SCOPED_TRACE(std::to_string(c.smooth) + " at " + std::to_string(c.size));
        Font font;
        std::string error;
        // The one glyph, 65 or "A", takes the whole 8 by 8 page without offsets. With left and top
        // alignment it therefore starts exactly at the field's corner, where the scan begins.
        ASSERT_TRUE(font.parse("info face=\"checker\" size=8 smooth=" + std::to_string(c.smooth) +
                                   "\ncommon lineHeight=8 base=8\npage id=0 file=\"c.png\"\n"
                                   "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 "
                                   "xadvance=8\n",
                               error))
            << error;
        font.setPage(page, 1.0f);
        auto tf = std::make_shared<TextField>(100.0f, 100.0f, "A", &font, c.size);
        tf->setAlign(HAlign::Left, VAlign::Top);
        tf->x = 100.0f;
        tf->y = 100.0f;
        engine->stage().addChild(tf);
        engine->render();
        EXPECT_EQ(anyGrey(100, 100, static_cast<int>(c.size)), c.grey);
        engine->stage().removeChild(tf.get());
    }
    // The fonts of all the cases shared this page, so it is destroyed once, after the loop.
    SDL_DestroyTexture(page);
}

TEST_F(RenderTest, AScreenshotHoldsTheFramesPixels) {
    auto q = std::make_shared<Quad>(10.0f, 10.0f, Color::hex(0xFF00FF));
    engine->stage().addChild(q);
    engine->render();
    const auto path = std::filesystem::temp_directory_path() / "pf-render-shot.png";
    ASSERT_TRUE(engine->screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded file may have another pixel layout; converting it lets the reader below treat
    // each pixel as one 32-bit value.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 480);
    EXPECT_EQ(s->h, 320);
    auto at = [s](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b,
                    &a);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(at(5, 5), (std::array<int, 3>{255, 0, 255}));
    // The quad is 10 wide and sits at the origin, so x = 15 shows the background.
    EXPECT_EQ(at(15, 5), (std::array<int, 3>{0, 0, 0}));
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace pf
