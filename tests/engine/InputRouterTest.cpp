/*
 * Feeds hand-made SDL events straight into a router and checks what comes out on three sides: the
 * touches the stage hears, the notes a recorder gets, and the request that `route` returns. The
 * fixture writes touches and notes into two strings, so one comparison covers their kind, order
 * and position. Events are passed to `route` directly and no frames are run. The cases of a test
 * share one router, stage and platform, so each must leave no finger down for the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "HeadlessConfig.h"
#include "engine/InputRouter.h"
#include "engine/Platform.h"
#include "engine/Stage.h"

namespace pf {
namespace {

/// A router between a started headless platform (a 480 × 320 picture at one pixel a point)
/// and a bare stage, fed SDL events directly; the stage's touches and the recorder's notes
/// are written down.
class InputRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform.start());
        stage.touched.add([this](const Touch& t) {
            // Indexed by the value of `TouchPhase`, so the names must stay in the order of that
            // enum.
            static const char* phases[] = {"began", "moved", "ended"};
            add(touches, phases[static_cast<int>(t.phase)], t.position);
        });
        router.setRecorder([this](ScriptEvent::Kind kind, float x, float y) {
            // An Up is noted without its position. It also writes its separator unconditionally,
            // as it is expected to follow a Down.
            if (kind == ScriptEvent::Kind::Up) {
                notes += " | up";
            } else {
                add(notes, kind == ScriptEvent::Kind::Down ? "down" : "move", Point{x, y});
            }
        });
    }

    // Entries are joined by " | " and positions have two decimals, so the expected strings in the
    // cases must use exactly this form, for example "began 100.00,50.00 | ended 100.00,50.00".
    static void add(std::string& log, const char* what, Point p) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %.2f,%.2f", what, static_cast<double>(p.x),
                      static_cast<double>(p.y));
        log += (log.empty() ? "" : " | ") + std::string(line);
    }

    // Fills the button member of the event union, so it suits button presses and releases but not
    // motion. The `state` field stays zero: the type alone tells a press from a release.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // Press and release carry the same id, which is what ties them together as one finger.
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    std::shared_ptr<Stage> stageHolder = std::make_shared<Stage>(480.0f, 320.0f);
    Stage& stage = *stageHolder;  // held by a shared pointer, as touches need
    Platform platform{test::headlessConfig()};
    // Members are built in the order they are declared, and the router takes references to the
    // stage and the platform, so it has to come after both. It is also destroyed before them.
    InputRouter router{stage, platform};
    std::string touches;
    std::string notes;
};

TEST_F(InputRouterTest, APressMapsThroughTheLetterboxToStagePointsAndOneOnABarTouchesNothing) {
    struct Case {
        const char* what;
        int w, h;           // the window
        bool isFinger;      // a finger gives fractions of the window, the mouse coordinates
        float x, y;         // where it presses and lets go
        // Worked through for the fractional case: 320 × 1000 / 480 is 666.7, which leaves 33.3
        // pixels, so the picture starts 17 down. The mouse at (500, 367) then gives 500 × 0.48 =
        // 240 and (367 - 17) × 0.48 = 168. The finger at (0.5, 0.75) of 480 × 640 is pixel (240,
        // 480), and less the bar of 160 that is (240, 320). The picture's right and bottom edges
        // still count as inside: 720 maps to 480, while 721 is on the bar.
        const char* stage;  // the stage point it lands on, or nullptr for a bar
    };
    // 960 × 320 shows the picture at x 240 to 720; 480 × 640 at y 160 to 480; 1000 × 700
    // scales it by 1000 / 480 and sits it 17 pixels down.
    const Case cases[] = {
        {"the window's own size", 480, 320, false, 100, 50, "100.00,50.00"},
        {"the picture's left edge", 960, 320, false, 240, 0, "0.00,0.00"},
        {"just left of it", 960, 320, false, 239, 100, nullptr},
        {"the picture's far corner", 960, 320, false, 720, 320, "480.00,320.00"},
        {"just right of it", 960, 320, false, 721, 100, nullptr},
        {"a fractional scale", 1000, 700, false, 500, 367, "240.00,168.00"},
        {"above the picture there", 1000, 700, false, 500, 16, nullptr},
        {"a finger", 480, 640, true, 0.5f, 0.75f, "240.00,320.00"},
        {"a finger on the bar above", 480, 640, true, 0.5f, 0.2f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.resizeWindow(c.w, c.h);
        ASSERT_EQ(platform.outputWidthPx(), c.w);
        ASSERT_EQ(platform.outputHeightPx(), c.h);
        touches.clear();
        notes.clear();
        if (c.isFinger) {
            router.route(finger(SDL_FINGERDOWN, c.x, c.y));
            router.route(finger(SDL_FINGERUP, c.x, c.y));
        } else {
            // The mouse cases hold whole numbers, so the cast loses nothing.
            const int x = static_cast<int>(c.x);
            const int y = static_cast<int>(c.y);
            router.route(mouse(SDL_MOUSEBUTTONDOWN, x, y));
            router.route(mouse(SDL_MOUSEBUTTONUP, x, y));
        }
        const std::string p = c.stage != nullptr ? c.stage : "";
        EXPECT_EQ(touches, c.stage != nullptr ? "began " + p + " | ended " + p : "");
        // The recorder hears stage points, as a script gives them.
        EXPECT_EQ(notes, c.stage != nullptr ? "down " + p + " | up" : "");
        // A press on a bar must leave no trace either, or its release would be unbalanced and the
        // next case would start with a finger down.
        EXPECT_FALSE(router.pointerIsDown());
        EXPECT_EQ(stage.fingersDown(), 0u);
    }
}

TEST_F(InputRouterTest, EventsThatAreNotTouchesComeBackAsRequests) {
    using R = InputRouter::Request;
    // Builds a key event with both the key code and its scancode filled in, so the router may look
    // at either.
    const auto key = [](Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        return e;
    };
    const auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    const auto plain = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    SDL_Event androidBack = key(SDL_KEYUP, SDLK_AC_BACK);
    // Set by hand, so that the event carries the back key's scancode whatever the lookup returned.
    androidBack.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    struct Case {
        const char* what;
        SDL_Event event;
        R request;
        // The defaults are compared only for a Key request, so the other rows can leave them out.
        // "Enter let go" relies on `pressed` being false.
        GameKey key = GameKey::Space;  ///< of a Key request, with `pressed`
        bool pressed = false;
    };
    // Repeats differ by key: a held arrow goes on giving Key requests, while a held Space or F11
    // gives None. Back acts on release and fullscreen on the press. The click comes last because
    // its press is not followed by a release.
    const Case cases[] = {
        {"Escape let go", key(SDL_KEYUP, SDLK_ESCAPE), R::Back},
        {"Backspace let go", key(SDL_KEYUP, SDLK_BACKSPACE), R::Back},
        {"Android's back key let go", androidBack, R::Back},
        {"Escape pressed: the back key acts when let go", key(SDL_KEYDOWN, SDLK_ESCAPE), R::None},
        {"F11", key(SDL_KEYDOWN, SDLK_F11), R::ToggleFullscreen},
        {"Alt+Enter", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), R::ToggleFullscreen},
        {"Enter alone", key(SDL_KEYDOWN, SDLK_RETURN), R::Key, GameKey::Enter, true},
        {"the keypad's Enter let go", key(SDL_KEYUP, SDLK_KP_ENTER), R::Key, GameKey::Enter},
        {"Space pressed", key(SDL_KEYDOWN, SDLK_SPACE), R::Key, GameKey::Space, true},
        {"Space let go", key(SDL_KEYUP, SDLK_SPACE), R::Key, GameKey::Space, false},
        {"a held Space repeating", key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1), R::None},
        {"the Up arrow", key(SDL_KEYDOWN, SDLK_UP), R::Key, GameKey::Up, true},
        {"a held Right arrow repeating", key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, 1), R::Key,
         GameKey::Right, true},
        {"P", key(SDL_KEYDOWN, SDLK_p), R::Key, GameKey::P, true},
        {"a key the game does not use", key(SDL_KEYDOWN, SDLK_a), R::None},
        {"a held F11 repeating", key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1), R::None},
        {"the focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), R::Deactivate},
        {"the focus back", window(SDL_WINDOWEVENT_FOCUS_GAINED), R::Activate},
        {"into the background", plain(SDL_APP_DIDENTERBACKGROUND), R::Deactivate},
        {"about to go there", plain(SDL_APP_WILLENTERBACKGROUND), R::Deactivate},
        {"back in the foreground", plain(SDL_APP_DIDENTERFOREGROUND), R::Activate},
        {"a new window size", window(SDL_WINDOWEVENT_SIZE_CHANGED), R::FitOutput},
        {"the window moved", window(SDL_WINDOWEVENT_MOVED), R::None},
        {"the window closed", plain(SDL_QUIT), R::Quit},
        {"the system ending the app", plain(SDL_APP_TERMINATING), R::ExitNotice},
        {"a click", mouse(SDL_MOUSEBUTTONDOWN, 10, 10), R::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(router.route(c.event), c.request) << c.what;
        // `lastKey` and `lastKeyPressed` describe the key event just routed, so they are read
        // before the next event goes in.
        if (c.request == R::Key) {
            EXPECT_EQ(router.lastKey(), c.key) << c.what;
            EXPECT_EQ(router.lastKeyPressed(), c.pressed) << c.what;
        }
    }
}

}  // namespace
}  // namespace pf
