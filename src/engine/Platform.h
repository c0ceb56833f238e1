#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "EngineConfig.h"
#include "Letterbox.h"
#include "Point.h"
#include "TurnedPictures.h"
#include "UniformRows.h"

namespace pf {

class Stage;

/// SDL's video side for the engine: start-up and shut-down of SDL, the window and the
/// renderer, full screen, and the picture.
///
/// The desktop takes an accelerated renderer where the machine has one (a GPU driver, not a
/// rasteriser on the CPU such as Mesa's llvmpipe) and SDL's software renderer otherwise, and
/// logs its choice; headless runs always draw with the software renderer. On the software
/// renderer small turned pictures are drawn from kept turned copies (TurnedPictures).
///
/// The picture is the stage drawn at contentScale() device pixels per point; its size is the
/// renderer's output at start() (the configured size before that) and never changes. When
/// the output later has another size, the picture is drawn letterboxed into it (see
/// letterbox()). Without a renderer (before start(), or when it failed) drawing, presenting
/// and screenshots do nothing; before SDL is initialised no events are polled.
class Platform {
  public:
    explicit Platform(const EngineConfig& config);
    /// Destroys the renderer and the window, and quits SDL if start() initialised it.
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Initialises SDL (the offscreen driver and the dummy audio driver when headless), opens
    /// the window and the renderer and takes the picture's size from the output. False, with
    /// a log line, when something cannot be made.
    bool start();
    /// SDL was initialised: events can be polled.
    [[nodiscard]] bool started() const { return _sdlStarted; }
    [[nodiscard]] SDL_Renderer* renderer() const { return _renderer; }

    /// The picture's size in device pixels, and device pixels per stage point.
    [[nodiscard]] int widthPx() const { return _letterbox.pictureWidthPx(); }
    [[nodiscard]] int heightPx() const { return _letterbox.pictureHeightPx(); }
    [[nodiscard]] float contentScale() const { return _contentScale; }
    /// Pixel bytes the software renderer's kept turned pictures hold (0 on other renderers).
    [[nodiscard]] std::size_t keptPictureBytes() const { return _turned ? _turned->bytes() : 0; }
    /// The renderer's output in device pixels as last read, and the picture's place in it.
    [[nodiscard]] int outputWidthPx() const { return _letterbox.outputWidthPx(); }
    [[nodiscard]] int outputHeightPx() const { return _letterbox.outputHeightPx(); }
    [[nodiscard]] const Letterbox& letterbox() const { return _letterbox; }

    /// Reads the renderer's output size and fits the picture into it. True when it changed.
    bool fitOutput();
    /// Desktop full screen on or off, then fitOutput(); true when the output changed.
    bool setFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const;
    /// Gives the window `w` × `h` window coordinates, then fitOutput(); true when the
    /// output changed.
    bool resizeWindow(int w, int h);
    /// The window's size in window coordinates; zero without a window.
    [[nodiscard]] SDL_Point windowSize() const;
    /// A position in window coordinates (a mouse event's) in device pixels of the output.
    [[nodiscard]] Point windowToOutput(float x, float y) const;
    static void keepAwake(bool on);

    /// The next event from SDL's queue; false when there is none or SDL is not started.
    bool pollEvent(SDL_Event& e);
    /// Clears the output to black and draws `stage` as the picture, letterboxed.
    void render(Stage& stage);
    void present();
    /// PNG of what the last frame drew: the whole output, bars and all. False (logged) on
    /// failure.
    bool screenshot(const std::filesystem::path& path);

  private:
    /// Takes `wPx` × `hPx` (at least one each way) as the picture and as the output.
    void adoptPicture(int wPx, int hPx);
    /// The desktop's renderer: accelerated unless the machine has none; null on failure.
    SDL_Renderer* createDesktopRenderer();

    EngineConfig _config;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TurnedPictures> _turned;  ///< software renderer only; goes before it
    std::unique_ptr<UniformRows> _rows;       ///< software renderer only
    bool _sdlStarted = false;
    float _contentScale = 1.0f;
    Letterbox _letterbox{1, 1, 1, 1};
};

}  // namespace pf
