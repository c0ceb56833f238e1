/*
 * Turns elapsed time into a frame index and puts that frame on the Image base. advanceTime()
 * carries leftover time into the next frame, while restart() and setCurrentFrame() zero it and
 * clear _shown, so the next advance that runs sets the frame again.
 */
#include "MovieClip.h"

namespace pf {

// The base reads frames.front() before _frames takes the list over, as bases are initialised
// first.
MovieClip::MovieClip(std::vector<const Frame*> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), _frames(std::move(frames)) {
    setFps(fps);
    setAdvancesTime(true);
}

void MovieClip::restart(const std::vector<const Frame*>& frames, double fps) {
    _frames.assign(frames.begin(), frames.end());
    resetLook(_frames.empty() ? nullptr : _frames.front());
    setFps(fps);
    _elapsed = 0.0;
    _current = 0;
    _playing = true;
    _done = false;
    _shown = nullptr;
    loop = true;
    onComplete = nullptr;
}

void MovieClip::setCurrentFrame(std::size_t i) {
    if (_frames.empty()) {
        return;
    }
    _current = i % _frames.size();
    _elapsed = 0.0;
    _done = false;
    _shown = nullptr;
    setFrame(_frames[_current]);
}

void MovieClip::advanceTime(double seconds) {
    if (!_playing || _frames.empty() || seconds <= 0.0 || _done) {
        return;
    }
    const double frameTime = _frameTime;
    _elapsed += seconds;
    // frame() is compared too, since setFrame() may have been called from outside.
    if (_elapsed < frameTime && _shown != nullptr && frame() == _shown) {
        return;  // the frame shown stays
    }
    // At 4 fps a step of 0.625 s from zero passes two frames and keeps 0.125 s.
    while (_elapsed >= frameTime) {
        _elapsed -= frameTime;
        if (_current + 1 < _frames.size()) {
            ++_current;
        } else if (loop) {
            _current = 0;
        } else {
            // The last frame has had its time: the clip is over.
            _done = true;
            _playing = false;
            setFrame(_frames[_current]);
            if (onComplete) {
                // A copy runs, since the callback may call restart(), which clears onComplete.
                auto callback = onComplete;
                callback();
            }
            return;
        }
    }
    _shown = _frames[_current];
    setFrame(_shown);
}

}  // namespace pf
