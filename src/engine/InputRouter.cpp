/*
 * Sorts SDL events into two streams: touches, which go straight to the stage, and requests, which
 * are returned to the caller to act on. Mouse and finger positions become output pixels first,
 * because the test for the picture against the bars is made there, and then stage points. Both
 * kinds of input share one pointer state, and pointerDown(), pointerMove() and pointerUp() can
 * also be called directly with stage points. Those three tell the recorder before the stage, and a
 * move or an up counts only after a down.
 */
#include "InputRouter.h"

#include "Platform.h"
#include "Stage.h"

namespace pf {

InputRouter::Request InputRouter::route(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return Request::Quit;
        // SDL sends both events on the way to the background, so the caller can get Deactivate
        // twice for one departure.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return Request::Deactivate;
        case SDL_APP_DIDENTERFOREGROUND:
            return Request::Activate;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                return Request::Deactivate;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                return Request::Activate;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                return Request::FitOutput;
            }
            return Request::None;
        case SDL_KEYDOWN:
            // Tested before the game keys. A repeat of either shortcut falls through to
            // keyEvent(), which answers None for it, so holding the keys switches the mode once.
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT) != 0))) {
                return Request::ToggleFullscreen;
            }
            return keyEvent(e.key, true);
        case SDL_KEYUP:
            // The back key acts when it is let go (Android's back; Escape or Backspace on the
            // desktop). SDL keeps it from closing the app.
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE ||
                e.key.keysym.sym == SDLK_BACKSPACE) {
                // The press of these keys went through keyEvent(), which knows none of them and
                // answered None, so one stroke gives a single Back.
                return Request::Back;
            }
            return keyEvent(e.key, false);
        case SDL_APP_TERMINATING:
            return Request::ExitNotice;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. They are skipped
            // here and below, since the finger events already deliver the same touch.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                const Point px = _platform.windowToOutput(static_cast<float>(e.button.x),
                                                          static_cast<float>(e.button.y));
                // A press on a bar leaves _pointerDown false, and that alone makes its later moves
                // and its release do nothing.
                if (onPicture(px)) {
                    const Point p = outputToStage(px);
                    pointerDown(p.x, p.y);
                }
            }
            return Request::None;
        case SDL_MOUSEMOTION:
            if (_pointerDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                // Off the picture the pointer goes on beyond the stage's edge, as off the
                // window: what it pressed sees it leave, and the release still ends it.
                const Point p =
                    windowToStage(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                pointerMove(p.x, p.y);
            }
            return Request::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                pointerUp();
            }
            return Request::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            routeFinger(e.tfinger, e.type);
            return Request::None;
        default:
            return Request::None;
    }
}

void InputRouter::routeFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Finger positions are fractions of the window. Fingers beyond the first get their own
    // ids; the first acts as the pointer, so a recorded play replays the same. A finger that
    // comes down on a bar is left out until it lifts.
    const Point px{f.x * static_cast<float>(_platform.outputWidthPx()),
                   f.y * static_cast<float>(_platform.outputHeightPx())};
    if (type == SDL_FINGERDOWN && !onPicture(px)) {
        _barFingers.insert(f.fingerId);
        return;
    }
    // The finger is remembered by its SDL id, so sliding onto the picture does not bring it to
    // life; its lift removes the id, and the next press is judged afresh.
    if (_barFingers.count(f.fingerId) != 0) {
        if (type == SDL_FINGERUP) {
            _barFingers.erase(f.fingerId);
        }
        return;
    }
    const Point p = outputToStage(px);
    // For ids from zero up this gives 1 to 1000, so touch 0 stays the pointer's: finger 0 becomes
    // touch 1, finger 2005 becomes touch 6.
    const int id = static_cast<int>(f.fingerId % 1000) + 1;
    if (type == SDL_FINGERDOWN) {
        // The finger that finds the pointer up begins as touch 0 and not under its own id.
        if (!_pointerDown) {
            pointerDown(p.x, p.y);
        } else {
            _stage.touch(id, TouchPhase::Began, p);
        }
    } else if (type == SDL_FINGERMOTION) {
        if (_stage.fingersDown() > 0) {
            _stage.touch(id, TouchPhase::Moved, p);
        }
        pointerMove(p.x, p.y);
    } else {
        _stage.touch(id, TouchPhase::Ended, p);
        if (_stage.fingersDown() <= 1) {
            pointerUp();
        }
    }
}

void InputRouter::pointerDown(float x, float y) {
    note(ScriptEvent::Kind::Down, x, y);
    // Touch 0 must end before it begins again. The old press ends at its last position, and the
    // recorder gets no separate Up for it; replaying the second Down through this method ends the
    // first in the same way.
    if (_pointerDown) {
        _stage.touch(0, TouchPhase::Ended, _pointer);
    }
    _pointerDown = true;
    _pointer = Point{x, y};
    _stage.touch(0, TouchPhase::Began, _pointer);
}

void InputRouter::pointerMove(float x, float y) {
    if (!_pointerDown) {
        // Returning before note() keeps moves without a press, such as a mouse passing over, out
        // of the recording.
        return;
    }
    note(ScriptEvent::Kind::Move, x, y);
    _pointer = Point{x, y};
    _stage.touch(0, TouchPhase::Moved, _pointer);
}

void InputRouter::pointerUp() {
    if (!_pointerDown) {
        return;
    }
    note(ScriptEvent::Kind::Up);
    // The flag falls before the stage hears of the end, so pointerIsDown() already answers false
    // during that call. The touch ends at the last known position, as an up carries none.
    _pointerDown = false;
    _stage.touch(0, TouchPhase::Ended, _pointer);
}

// Nothing is noted to the recorder here. Fingers held on a bar stay in _barFingers until they
// lift.
void InputRouter::cancelTouches() {
    _stage.cancelTouches();
    _pointerDown = false;
}

Point InputRouter::windowToStage(float x, float y) const {
    return outputToStage(_platform.windowToOutput(x, y));
}

Point InputRouter::outputToStage(Point px) const {
    return _platform.letterbox().toStage(px, _platform.contentScale());
}

bool InputRouter::onPicture(Point px) const {
    return _platform.letterbox().onPicture(px);
}

InputRouter::Request InputRouter::keyEvent(const SDL_KeyboardEvent& k, bool pressed) {
    std::optional<GameKey> key;
    switch (k.keysym.sym) {
        case SDLK_SPACE:
            key = GameKey::Space;
            break;
        case SDLK_UP:
            key = GameKey::Up;
            break;
        case SDLK_DOWN:
            key = GameKey::Down;
            break;
        case SDLK_LEFT:
            key = GameKey::Left;
            break;
        case SDLK_RIGHT:
            key = GameKey::Right;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter is the full-screen switch.
            if ((k.keysym.mod & KMOD_ALT) == 0) {
                key = GameKey::Enter;
            }
            break;
        case SDLK_p:
            key = GameKey::P;
            break;
        default:
            break;
    }
    // A held key repeats only where a repeat means something: a slider moved by the arrows.
    if (!key || (k.repeat != 0 && *key != GameKey::Left && *key != GameKey::Right)) {
        return Request::None;
    }
    // Written only when Key is returned, so other events leave the last key as it was. The caller
    // should read both values before routing the next event.
    _key = *key;
    _keyPressed = pressed;
    return Request::Key;
}

}  // namespace pf
