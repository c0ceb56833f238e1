#pragma once

#include <functional>

namespace pf {

class Engine;

/// What the game does differently in a browser (emscripten); on other platforms every
/// function here is a no-op and the game runs as before.
///
/// In the browser the page is the screen: the canvas fills the window and the picture is
/// chosen from its size as for a full screen. The browser drives the frames
/// (requestAnimationFrame); the page's visibility is the app's background and foreground;
/// the browser's back gesture is the back key; the store folder is kept in IndexedDB.
class WebPlatform {
  public:
#if defined(__EMSCRIPTEN__)
    static constexpr bool kBrowser = true;
#else
    static constexpr bool kBrowser = false;
#endif

    /// Steps `engine` once an animation frame from now on and returns at once; when a step
    /// says the game should end, stops stepping and calls `finished`, which ends the session,
    /// then tells the page the exit status `finished` answers. Browser only.
    static void run(Engine& engine, std::function<int()> finished);
    /// The artwork set and the sounds the page fetches are all in the file system. Always
    /// true outside the browser.
    static bool assetsArrived();
    /// Copies the store folder to the browser's storage after a save; it completes later,
    /// whole or not at all. Does nothing outside the browser.
    static void storeWritten();
};

}  // namespace pf
