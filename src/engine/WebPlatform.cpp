#include "WebPlatform.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>

#include "Engine.h"
#include "Log.h"

namespace pf {

namespace {

/// The one session the page runs; null before run() and once it has ended.
struct WebSession {
    Engine* engine = nullptr;
    std::function<int()> finished;
};
WebSession gSession;

void frame(void*) {
    if (gSession.engine == nullptr) {
        return;
    }
    // The page may hold the game on a frame (Module.pfHoldAt): the picture stays as that
    // frame drew it, for a look or a screenshot, and the game waits there.
    const int holdAt = EM_ASM_INT({ return Module['pfHoldAt'] | 0; });
    if (holdAt > 0 && gSession.engine->frame() >= static_cast<std::uint64_t>(holdAt)) {
        EM_ASM({ Module['pfHeld'] = true; });
        return;
    }
    const bool goesOn = gSession.engine->step();
    if (gSession.engine->frame() == 1) {
        // The first frame is on the page: when, in ms since the page began to load.
        EM_ASM({ Module['pfFirstFrameMs'] = performance.now(); });
    }
    if (goesOn) {
        return;
    }
    emscripten_cancel_main_loop();
    gSession.engine = nullptr;
    const int status = gSession.finished ? gSession.finished() : 0;
    gSession.finished = nullptr;
    Log::info("The game ended with status " + std::to_string(status));
    EM_ASM(
        {
            if (Module['pfEnded'])
                Module['pfEnded']($0);
        },
        status);
}

/// Hidden is the background: the clock stops and the record is saved at once (a closed tab
/// runs no more frames). Visible again is the foreground.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (gSession.engine != nullptr) {
        if (e->hidden) {
            gSession.engine->deactivate();
        } else {
            gSession.engine->activate();
        }
    }
    return EM_FALSE;
}

}  // namespace

void WebPlatform::run(Engine& engine, std::function<int()> finished) {
    gSession.engine = &engine;
    gSession.finished = std::move(finished);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    EM_ASM({
        if (Module['pfRunning'])
            Module['pfRunning']();
    });
    // 0: at the browser's animation frames. The stack of main() is left as it is.
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_TRUE);
}

bool WebPlatform::assetsArrived() {
    return EM_ASM_INT({ return Module['pfAssetsReady'] ? 1 : 0; }) != 0;
}

void WebPlatform::storeWritten() {
    EM_ASM({
        if (Module['pfPersist'])
            Module['pfPersist']();
    });
}

}  // namespace pf

extern "C" {

/// The game's dump as JSON text, as --dump writes it, with "picture" {width, height}: the
/// picture's device pixels, fixed at the start, which the page letterboxes into the canvas;
/// "{}" before the game runs. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* pf_web_dump() {
    static std::string text;
    if (pf::gSession.engine == nullptr) {
        text = "{}";
    } else {
        nlohmann::json out = pf::gSession.engine->dump();
        out["picture"] = {{"width", pf::gSession.engine->widthPx()},
                          {"height", pf::gSession.engine->heightPx()}};
        text = out.dump();
    }
    return text.c_str();
}

/// The browser's back gesture: the game's back key.
EMSCRIPTEN_KEEPALIVE void pf_web_back() {
    if (pf::gSession.engine != nullptr) {
        pf::gSession.engine->pressBack();
    }
}
}

#else

namespace pf {

void WebPlatform::run(Engine&, std::function<int()>) {}

bool WebPlatform::assetsArrived() {
    return true;
}

void WebPlatform::storeWritten() {}

}  // namespace pf

#endif
