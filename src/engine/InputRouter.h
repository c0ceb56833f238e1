#pragma once

#include <SDL.h>

#include <functional>
#include <set>

#include "GameKey.h"
#include "Point.h"
#include "ScriptEvent.h"

namespace pf {

class Platform;
class Stage;

/// Turns SDL's input events into the stage's touches, and tells its caller what the rest of
/// them ask for.
///
/// The pointer is touch 0: the mouse's left button, or the first finger down; further
/// fingers are touches of their own. Positions go from window coordinates (the mouse) or
/// fractions of the window (fingers) to device pixels of the output, then through the
/// platform's letterbox to stage points. A press or a finger that comes down on a bar touches
/// nothing, and its moves and release are left out too; one that slides off the picture goes
/// on beyond the stage's edge. Every pointer event is handed to the recorder, in stage points,
/// before the stage hears it.
class InputRouter {
  public:
    /// What an event asks of the app beyond touches; route() returns it for the caller to act.
    enum class Request {
        None,
        Quit,
        Deactivate,        ///< into the background, or the window lost the focus
        Activate,          ///< back in the foreground, or the window has the focus again
        Back,              ///< the back key was let go (Escape or Backspace on the desktop)
        ExitNotice,        ///< the system is about to end the app
        FitOutput,         ///< the output may have a new size
        ToggleFullscreen,  ///< F11 or Alt+Enter
        Key,               ///< a game key went down or up: lastKey(), lastKeyPressed()
    };
    /// Called with a pointer event's kind and position (stage points; zero for an end).
    using Recorder = std::function<void(ScriptEvent::Kind, float, float)>;

    /// Both must outlive the router.
    InputRouter(Stage& stage, const Platform& platform) : _stage(stage), _platform(platform) {}

    void setRecorder(Recorder recorder) { _recorder = std::move(recorder); }

    Request route(const SDL_Event& e);

    /// The pointer, in stage points. A down while it is down ends the first press where it
    /// was; a move or an up while it is up does nothing.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    [[nodiscard]] bool pointerIsDown() const { return _pointerDown; }
    /// Ends every touch on the stage where it is, and the pointer with them.
    void cancelTouches();

    /// The game key of the last Key request, and whether it went down.
    [[nodiscard]] GameKey lastKey() const { return _key; }
    [[nodiscard]] bool lastKeyPressed() const { return _keyPressed; }

    /// A position in window coordinates in stage points, through the letterbox.
    [[nodiscard]] Point windowToStage(float x, float y) const;

  private:
    [[nodiscard]] Point outputToStage(Point px) const;
    [[nodiscard]] bool onPicture(Point px) const;
    void routeFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void note(ScriptEvent::Kind kind, float x = 0.0f, float y = 0.0f) const {
        if (_recorder) {
            _recorder(kind, x, y);
        }
    }

    Stage& _stage;
    const Platform& _platform;
    Recorder _recorder;
    [[nodiscard]] Request keyEvent(const SDL_KeyboardEvent& k, bool pressed);

    bool _pointerDown = false;
    Point _pointer;
    GameKey _key = GameKey::Space;
    bool _keyPressed = false;
    /// Fingers that came down on a bar: none of their events reach the stage.
    std::set<SDL_FingerID> _barFingers;
};

}  // namespace pf
