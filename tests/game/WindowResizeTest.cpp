#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>

#include "GameFixture.h"

namespace pf::test {
namespace {

/// The game started in a 960 × 640 window (two pixels a point), whose output then changes.
class WindowResizeTest : public GameFixture {
  protected:
    SDL_Window* window() { return SDL_RenderGetWindow(harness->engine().renderer()); }

    /// A left click at `p` (window coordinates), pressed for one frame.
    void clickAt(Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        SDL_PushEvent(&e);
        harness->frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        harness->frames(1);
    }
};

bool black(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return p[0] + p[1] + p[2] < 24;  // RGBA32: R, G, B, A in memory
}

TEST_F(WindowResizeTest, TheSameScreenShowsLetterboxedAndTakesClicksWhereItShows) {
    struct Case {
        const char* what;
        std::function<void(SDL_Window*)> change;
        int w, h;        // the new output
        float scale;     // output pixels per point
        int offX, offY;  // the picture's top-left in the output
    };
    const Case cases[] = {
        {"the window made twice as wide", [](SDL_Window* w) { SDL_SetWindowSize(w, 1920, 640); },
         1920, 640, 2.0f, 480, 0},
        // The offscreen driver's display is 1024 × 768: the 960 × 640 picture grows to
        // 1024 × 682.7 and sits 43 pixels down.
        {"F11 for full screen",
         [](SDL_Window*) {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.state = SDL_PRESSED;
             e.key.keysym.sym = SDLK_F11;
             e.key.keysym.scancode = SDL_SCANCODE_F11;
             SDL_PushEvent(&e);
         },
         1024, 768, 2.0f * 1024.0f / 960.0f, 0, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start();
        c.change(window());
        harness->frames(1);

        auto d = dump();
        EXPECT_EQ(d["stage"], (nlohmann::json{{"width", 480.0}, {"height", 320.0}}));
        EXPECT_EQ(d["realBaseWidth"], 480);
        EXPECT_EQ(d["realBaseHeight"], 320);
        EXPECT_FLOAT_EQ(d["contentScale"].get<float>(), 2.0f);
        EXPECT_EQ(d["assetScale"], 2);
        int ow = 0;
        int oh = 0;
        SDL_GetRendererOutputSize(harness->engine().renderer(), &ow, &oh);
        ASSERT_EQ(ow, c.w);
        ASSERT_EQ(oh, c.h);

        // The screenshot is the whole output: black bars around the home screen, which has
        // no black of its own.
        const auto path = harness->storeDir() / "shot.png";
        ASSERT_TRUE(harness->screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(s->w, c.w);
        ASSERT_EQ(s->h, c.h);
        const float right = static_cast<float>(c.offX) + 480.0f * c.scale;
        const float bottom = static_cast<float>(c.offY) + 320.0f * c.scale;
        int wrong = 0;
        for (int y = 0; y < c.h; y += 7) {
            for (int x = 0; x < c.w; x += 7) {
                const bool bar = x < c.offX || y < c.offY || static_cast<float>(x) >= right ||
                                 static_cast<float>(y) >= bottom;
                if (black(s, x, y) != bar) {
                    ++wrong;
                }
            }
        }
        SDL_FreeSurface(s);
        EXPECT_EQ(wrong, 0);

        const auto shown = [&](const std::string& name) {
            const Point p = centreOf(name);
            return Point{static_cast<float>(c.offX) + p.x * c.scale,
                         static_cast<float>(c.offY) + p.y * c.scale};
        };
        clickAt(shown("soundOnBtn"));
        harness->frames(2);
        EXPECT_EQ(dump()["sound"]["muted"], true);

        clickAt(shown("progressArea"));
        harness->ms(400);
        ASSERT_EQ(dump()["popupsOnStage"].size(), 1u);
        // The popup's dimming layer covers the whole picture: the play button beneath it
        // takes no click.
        clickAt(shown("playBtn"));
        harness->ms(1000);
        d = dump();
        EXPECT_EQ(d["state"], "HomePageState");
        EXPECT_EQ(d["runsStarted"], 0);
        EXPECT_EQ(d["popupsOnStage"].size(), 1u);
    }
}

}  // namespace
}  // namespace pf::test
