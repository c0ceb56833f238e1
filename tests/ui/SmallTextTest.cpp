#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Harness.h"
#include "engine/Quad.h"
#include "engine/TextField.h"

namespace pf {
namespace {

/// The texts of the home screen and the popups, at their sizes, drawn on the smallest
/// screen (480 × 320, the 1x set at one pixel a point) over a grey the letters stand out of.
class SmallTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.started());
        ASSERT_EQ(h.engine().loadAssets().failures, 0);
        ASSERT_EQ(h.engine().assetScale(), 1);
        h.engine().stage().addChild(
            std::make_shared<Quad>(480.0f, 320.0f, Color::hex(kBackground)));
    }
    SDL_Color pixel(int x, int y) {
        Uint32 value = 0;
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(h.engine().renderer(), &r, SDL_PIXELFORMAT_RGBA32, &value, 4);
        SDL_Color c;
        std::memcpy(&c, &value, 4);
        return c;
    }
    /// Whether some pixel of the stage rectangle `box` shows `rgb` (0xRRGGBB), nearly.
    bool shows(const Rect& box, std::uint32_t rgb) {
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom() + 0.999f); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right() + 0.999f); ++x) {
                const SDL_Color c = pixel(x, y);
                if (std::abs(c.r - static_cast<int>(rgb >> 16)) <= 40 &&
                    std::abs(c.g - static_cast<int>((rgb >> 8) & 0xFF)) <= 40 &&
                    std::abs(c.b - static_cast<int>(rgb & 0xFF)) <= 40) {
                    return true;
                }
            }
        }
        return false;
    }

    static constexpr std::uint32_t kBackground = 0x808080;
    static EngineConfig smallestScreen() {
        EngineConfig c;
        c.widthPx = 480;
        c.heightPx = 320;
        return c;
    }
    Harness h{PINKFLIGHT_ASSET_ROOT, smallestScreen()};
};

// Each letter of a text drawn small must show its fill: a glyph drawn from a bigger cut
// loses its one-pixel strokes ("JO NS" for "JOINS").
TEST_F(SmallTextTest, EveryLetterShowsItsFillOnTheSmallestScreen) {
    struct Case {
        const char* font;
        float size;
        const char* text;
        std::uint32_t tint;
        std::uint32_t fill;  ///< the colour the letters show in
    };
    const Case cases[] = {
        {"munroSmall_popupText", 15.0f, "COLLECT ORBS IN THE GAME JOINS TODAY'S FIGHT", 0xFBC3C3,
         0xFBC3C3},
        {"munroSmall_pinkBorder", 10.0f, "Daily Fight Against Cancer MISSIONS", 0xFFFFFF, 0xFFFFFF},
        {"munroSmall_pinkBorder", 8.0f, "distance traveled cancer beatdown", 0xFFFFFF, 0xFFFFFF},
        {"8bitWonder_popupTitle", 17.0f, "FIGHT AGAINST CANCER", 0xFFFFFF, 0xFFFFFF},
        {"munroSmall_missionsText", 22.0f, "ATTACK THE CELL 1000 TIMES (99%)", 0xFFFFFF, 0x3A1C32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " at " + std::to_string(c.size));
        auto tf = std::make_shared<TextField>(
            470.0f, 40.0f, c.text, h.engine().assets().font(c.font), c.size, Color::hex(c.tint));
        tf->setAlign(HAlign::Left, VAlign::Top);
        tf->x = 3.0f;
        tf->y = 100.0f;
        tf->smoothing = false;
        h.engine().stage().addChild(tf);
        h.frames(1);
        h.engine().render();
        const std::string text = c.text;
        std::size_t letter = 0;
        ASSERT_FALSE(tf->layout().glyphs.empty());
        for (const PlacedGlyph& g : tf->layout().glyphs) {
            while (letter < text.size() && text[letter] == ' ') {
                ++letter;
            }
            const Rect box = tf->globalTransform().applyBounds(g.box);
            EXPECT_TRUE(shows(box, c.fill)) << "'" << text[letter] << "' at " << box.x;
            ++letter;
        }
        h.engine().stage().removeChild(tf.get());
    }
}

}  // namespace
}  // namespace pf
