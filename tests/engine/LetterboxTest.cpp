/*
 * Tests a whole headless engine whose window no longer has the stage's shape, from SDL's event
 * queue to the pixels of a screenshot. Tests push events or resize the window and then step the
 * engine; the effects are read after that step. One fixture holds a scene of known colours and
 * positions, so a stage point can be checked both by its colour and by the touch that a click
 * there produces. The fullscreen test builds its own engines, since each case has to start in a
 * window.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessConfig.h"
#include "engine/Engine.h"
#include "engine/Quad.h"

namespace pf {
namespace {

/// A screenshot's pixels.
struct Picture {
    int w = 0;
    int h = 0;
    // Rows from top to bottom without padding, `w` pixels each.
    std::vector<Uint32> px;
    // Takes output pixels, not stage points, and does not check the range: `x` must be below `w`
    // and `y` below `h`. In a picture 960 wide, (240, 2) is element 2 × 960 + 240 = 2160.
    std::array<int, 3> at(int x, int y) const {
        const auto* c = reinterpret_cast<const Uint8*>(&px[static_cast<std::size_t>(y * w + x)]);
        return {c[0], c[1], c[2]};  // RGBA32 is R, G, B, A in memory
    }
};

constexpr std::array<int, 3> kBlack{0, 0, 0};
// This and the next two colours repeat the hex values of the quads in `SetUp` and are compared
// exactly, so a change there has to be made here too.
constexpr std::array<int, 3> kBackdrop{0x30, 0x50, 0xA0};
constexpr std::array<int, 3> kGreen{0x00, 0xFF, 0x00};
constexpr std::array<int, 3> kTarget{0xC0, 0x30, 0x30};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events use different members of the SDL_Event union, so only the one that
    // matches the type may be filled.
    if (type == SDL_MOUSEMOTION) {
        // Marks the left button as held during the move, which makes it a drag rather than a
        // hover.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

/// `x` and `y` in fractions of the window, as SDL gives them.
void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    // The event only joins SDL's queue here; the engine sees it at its next step.
    SDL_PushEvent(&e);
}

// Sends the press alone, with no release after it.
void pushKey(SDL_Keycode key, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

/// A 480 × 320 point stage at one pixel per point: a backdrop that reaches 100 points past
/// every edge (only a clip keeps it off the bars), a cached panel and a touch target, with
/// every touch the stage hears written down.
class LetterboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.start());
        Stage& stage = engine.stage();
        // 680 × 520 is the stage plus 100 points on each side; at (-100, -100) it runs to (580,
        // 420).
        stage.addChild(std::make_shared<Quad>(680.0f, 520.0f, Color::hex(0x3050A0)));
        stage.childAt(0)->x = stage.childAt(0)->y = -100.0f;
        panel = std::make_shared<Container>();
        panel->addChild(std::make_shared<Quad>(20.0f, 20.0f, Color::hex(0x00FF00)));
        panel->x = panel->y = 20.0f;
        panel->setCached(true);
        stage.addChild(panel);
        // Covers x 400 to 440 and y 260 to 300. The probes at (396, 280) and (420, 256) lie four
        // points outside its left and top edges.
        auto target = std::make_shared<Quad>(40.0f, 40.0f, Color::hex(0xC03030));
        target->name = "target";
        target->x = 400.0f;
        target->y = 260.0f;
        stage.addChild(target);
        stage.touched.add([this](const Touch& t) {
            static const char* phases[] = {"began", "moved", "ended"};
            char line[96];
            // Positions are rounded to whole points. " away" marks a touch that has left the
            // target it began on, and "?" one without a target.
            std::snprintf(line, sizeof line, "%s %s %.0f,%.0f%s", phases[static_cast<int>(t.phase)],
                          t.target != nullptr ? t.target->name.c_str() : "?",
                          static_cast<double>(t.position.x), static_cast<double>(t.position.y),
                          t.overTarget ? "" : " away");
            touches += (touches.empty() ? "" : " | ") + std::string(line);
        });
        engine.resized.add([this](int w, int h) { reported = {w, h}; });
    }
    // Tests that take no screenshot are fine here: removing a file that does not exist only
    // returns false.
    void TearDown() override { std::filesystem::remove(shotPath); }

    SDL_Window* window() { return SDL_RenderGetWindow(engine.renderer()); }

    /// Runs one frame and returns its screenshot.
    Picture stepAndShoot() {
        // Has to be asked for before the step, because it names the frame which that step is about
        // to run.
        engine.screenshotAt(engine.frame() + 1, shotPath);
        engine.step();
        Picture p;
        SDL_Surface* loaded = IMG_Load(shotPath.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // An ASSERT cannot be used in a function that returns a value, so a failed load gives an
        // empty picture. The caller's check of the size then stops the test before `at` indexes an
        // empty vector.
        if (loaded == nullptr) {
            return p;
        }
        // Converting fixes the byte order that `at` depends on, whatever format the image was
        // loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        p.w = s->w;
        p.h = s->h;
        for (int y = 0; y < s->h; ++y) {
            // `pitch` is in bytes and may be larger than four times the width, so each row is
            // found through it and only `w` pixels are copied.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            p.px.insert(p.px.end(), row, row + s->w);
        }
        SDL_FreeSurface(s);
        return p;
    }

    Engine engine{test::headlessConfig()};
    std::shared_ptr<Container> panel;
    std::string touches;
    std::array<int, 2> reported{0, 0};
    // The clock and the test's name keep tests that run side by side from sharing a file. The name
    // is available because a fixture is built while its test is current.
    const std::filesystem::path shotPath =
        std::filesystem::temp_directory_path() /
        ("pf-letterbox-" + std::to_string(SDL_GetTicks64()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
};

TEST_F(LetterboxTest, AResizedWindowShowsTheSameStageScaledToFitAndCentred) {
    const Picture start = stepAndShoot();
    struct Case {
        int w, h;
        // The smaller of w / 480 and h / 320. For 1000 × 700 these are 2.083 and 2.188, so the
        // width decides; half of the height left over, 16.7, rounds to 17. For 960 × 320 the scale
        // is 1 and 480 spare columns make two bars of 240.
        float scale;  // output pixels per stage point
        int offX, offY;
    };
    // One window, resized in turn.
    const Case cases[] = {
        {960, 320, 1.0f, 240, 0},              // bars left and right
        {480, 640, 1.0f, 0, 160},              // bars above and below
        {960, 640, 2.0f, 0, 0},                // twice the size, no bars
        {1000, 700, 1000.0f / 480.0f, 0, 17},  // a fractional scale: 666.7 pixels high
        {480, 320, 1.0f, 0, 0},                // back to the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_SetWindowSize(window(), c.w, c.h);
        panel->invalidateCache();  // drawn to its texture while letterboxed
        const Picture p = stepAndShoot();
        EXPECT_EQ(engine.outputWidthPx(), c.w);
        EXPECT_EQ(engine.outputHeightPx(), c.h);
        EXPECT_EQ(reported, (std::array<int, 2>{c.w, c.h}));
        // Only the output follows the window. The stage keeps its size and the content and asset
        // scales stay at 1, so layout does not change with a resize.
        EXPECT_FLOAT_EQ(engine.stage().stageWidth(), 480.0f);
        EXPECT_FLOAT_EQ(engine.stage().stageHeight(), 320.0f);
        EXPECT_FLOAT_EQ(engine.contentScale(), 1.0f);
        EXPECT_EQ(engine.assetScale(), 1);
        ASSERT_EQ(p.w, c.w);
        ASSERT_EQ(p.h, c.h);

        // Maps a stage point to the output pixel that shows it, dropping fractions. At 1000 × 700,
        // (30, 30) is 30 × 2.083 = 62.5 across and 79.5 down, so pixel (62, 79).
        auto on = [&](float x, float y) {
            return p.at(static_cast<int>(static_cast<float>(c.offX) + x * c.scale),
                        static_cast<int>(static_cast<float>(c.offY) + y * c.scale));
        };
        EXPECT_EQ(on(2, 2), kBackdrop);
        EXPECT_EQ(on(477, 317), kBackdrop);
        EXPECT_EQ(on(30, 30), kGreen);     // the cached panel
        EXPECT_EQ(on(420, 280), kTarget);  // drawn after the panel's texture
        EXPECT_EQ(on(396, 280), kBackdrop);
        EXPECT_EQ(on(420, 256), kBackdrop);
        if (c.offX > 0) {
            EXPECT_EQ(p.at(c.offX / 2, c.h / 2), kBlack);
            // The last column of the left bar, 239 when the picture starts at 240. The backdrop
            // would show here if it were not clipped.
            EXPECT_EQ(p.at(c.offX - 1, c.h / 2), kBlack);
            EXPECT_EQ(p.at(c.w - c.offX / 2, c.h / 2), kBlack);
            EXPECT_EQ(p.at(c.w - c.offX, c.h / 2), kBlack);
        }
        if (c.offY > 0) {
            EXPECT_EQ(p.at(c.w / 2, c.offY / 2), kBlack);
            EXPECT_EQ(p.at(c.w / 2, c.offY - 1), kBlack);
            EXPECT_EQ(p.at(c.w / 2, c.h - c.offY / 2), kBlack);
            // One further than on the right, because the fractional scale ends inside a pixel row:
            // 17 + 666.7 = 683.7, so row 700 - 17 = 683 still holds some picture and 684 is the
            // first that is all bar.
            EXPECT_EQ(p.at(c.w / 2, c.h - c.offY + 1), kBlack);
        }
        if (c.w == 480 && c.h == 320) {
            EXPECT_TRUE(p.px == start.px) << "the start's picture, pixel for pixel";
        }

        // A click where the target shows lands on the target.
        touches.clear();
        // Aiming at the middle of a point leaves room for the cut to whole pixels. At 1000 × 700
        // the click falls on (876, 601), which maps back to about (420.5, 280.3). At twice the
        // size it is exactly (420.5, 280.5), and printf rounds such halves to the even number,
        // giving 420,280 again.
        const int x = static_cast<int>(static_cast<float>(c.offX) + 420.5f * c.scale);
        const int y = static_cast<int>(static_cast<float>(c.offY) + 280.5f * c.scale);
        pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        // A step after each event lets press and release arrive in separate frames.
        engine.step();
        pushMouse(SDL_MOUSEBUTTONUP, x, y);
        engine.step();
        EXPECT_EQ(touches, "began target 420,280 | ended target 420,280");
    }
}

TEST_F(LetterboxTest, TouchesThatMeetABarStaySound) {
    // 960 × 320: the stage shows from x = 240 to 720; the target's point (420, 280) is at
    // (660, 280) of the window.
    SDL_SetWindowSize(window(), 960, 320);
    engine.step();
    ASSERT_EQ(engine.outputWidthPx(), 960);
    // Turn window pixels into the fractions that finger events carry: pixel 660 of 960 becomes
    // 0.6875.
    const float fx = 1.0f / 960.0f;
    const float fy = 1.0f / 320.0f;
    struct Case {
        const char* what;
        std::vector<std::function<void()>> events;
        std::string touches;
    };
    // Where a gesture begins decides its fate. One that starts on a bar stays silent even after
    // moving to x = 300, which is inside the picture. One that starts on the target is followed
    // onto the bar, and its position is not held to the stage: 900 - 240 = 660 is past the stage's
    // width of 480, and is reported so.
    const Case cases[] = {
        {"a click on a bar touches nothing",
         {[] { pushMouse(SDL_MOUSEBUTTONDOWN, 100, 160); },
          [] { pushMouse(SDL_MOUSEMOTION, 300, 160); },
          [] { pushMouse(SDL_MOUSEBUTTONUP, 300, 160); }},
         ""},
        {"a press that slides onto a bar ends away from its target",
         {[] { pushMouse(SDL_MOUSEBUTTONDOWN, 660, 280); },
          [] { pushMouse(SDL_MOUSEMOTION, 900, 280); },
          [] { pushMouse(SDL_MOUSEBUTTONUP, 900, 280); }},
         "began target 420,280 | moved target 660,280 away | ended target 660,280 away"},
        {"a finger on a bar is left out until it lifts",
         {[=] { pushFinger(SDL_FINGERDOWN, 7, 100 * fx, 160 * fy); },
          [=] { pushFinger(SDL_FINGERMOTION, 7, 300 * fx, 160 * fy); },
          [=] { pushFinger(SDL_FINGERUP, 7, 300 * fx, 160 * fy); }},
         ""},
        {"a finger that slides onto a bar still ends",
         {[=] { pushFinger(SDL_FINGERDOWN, 7, 660 * fx, 280 * fy); },
          [=] { pushFinger(SDL_FINGERMOTION, 7, 912 * fx, 280 * fy); },
          [=] { pushFinger(SDL_FINGERUP, 7, 912 * fx, 280 * fy); }},
         "began target 420,280 | moved target 672,280 away | ended target 672,280 away"},
        {"a second finger that comes and goes on a bar leaves the first one's touch alone",
         {[=] { pushFinger(SDL_FINGERDOWN, 7, 660 * fx, 280 * fy); },
          [=] { pushFinger(SDL_FINGERDOWN, 8, 100 * fx, 160 * fy); },
          [=] { pushFinger(SDL_FINGERUP, 8, 100 * fx, 160 * fy); },
          [=] { pushFinger(SDL_FINGERMOTION, 7, 670 * fx, 280 * fy); },
          [=] { pushFinger(SDL_FINGERUP, 7, 670 * fx, 280 * fy); }},
         "began target 420,280 | moved target 430,280 | ended target 430,280"},
    };
    for (const Case& c : cases) {
        touches.clear();
        for (const auto& push : c.events) {
            push();
            engine.step();
        }
        EXPECT_EQ(touches, c.touches) << c.what;
        // The cases share one engine, so a finger left down would spoil the next one.
        EXPECT_EQ(engine.stage().fingersDown(), 0u) << c.what;
    }
}

TEST(FullscreenKeysTest, F11AndAltEnterToggleDesktopFullscreen) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, 0, true},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, 0, true},
        {"AltGr+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, 0, false},
        {"a held F11 repeating", SDLK_F11, KMOD_NONE, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so that fullscreen set by one does not carry over to the
        // next.
        Engine engine(test::headlessConfig());
        ASSERT_TRUE(engine.start());
        SDL_Window* window = SDL_RenderGetWindow(engine.renderer());
        pushKey(c.key, c.mod, c.repeat);
        engine.step();
        EXPECT_EQ(engine.fullscreen(), c.toggles);
        // The desktop fullscreen flag consists of more than one bit and includes the one for plain
        // fullscreen. Comparing with the whole flag tells the two apart; a test for non-zero would
        // not.
        EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP,
                  c.toggles);
        EXPECT_FLOAT_EQ(engine.stage().stageWidth(), 480.0f);
        EXPECT_FLOAT_EQ(engine.stage().stageHeight(), 320.0f);
        if (!c.toggles) {
            EXPECT_EQ(engine.outputWidthPx(), 480);
            continue;
        }
        SDL_Rect display{};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display);
        // Desktop fullscreen takes the display's own size, so the expected output is asked of SDL
        // rather than written down.
        EXPECT_EQ(engine.outputWidthPx(), display.w);
        EXPECT_EQ(engine.outputHeightPx(), display.h);
        // The same keys pressed afresh, not as a repeat, must lead back to the window.
        pushKey(c.key, c.mod, 0);
        engine.step();
        EXPECT_FALSE(engine.fullscreen());
    }
}

}  // namespace
}  // namespace pf
