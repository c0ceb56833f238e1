/*
 * Derives game time from a counter or an accumulated value, and freezes it between suspend() and
 * resume().
 */
#include "Clock.h"

#include <SDL.h>

namespace pf {

Clock::Clock(Mode mode) : _mode(mode) {
    if (_mode == Mode::Real) {
        _realStart = realMs();
    }
}

double Clock::realMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double Clock::now() const {
    if (_suspended) {
        return _suspendedAt;
    }
    if (_mode == Mode::Virtual) {
        return _virtualMs;
    }
    // With a start at 1000, 500 ms spent suspended and a reading of 4000, game time is 2500.
    return realMs() - _realStart - _pausedTotal;
}

void Clock::advance(double ms) {
    if (_mode == Mode::Virtual && !_suspended && ms > 0.0) {
        _virtualMs += ms;
    }
}

void Clock::suspend() {
    if (_suspended) {
        return;
    }
    // Must be read before _suspended is set, because now() would then return the old _suspendedAt.
    _suspendedAt = now();
    if (_mode == Mode::Real) {
        _realSuspendedAt = realMs();
    }
    _suspended = true;
}

void Clock::resume() {
    if (!_suspended) {
        return;
    }
    if (_mode == Mode::Real) {
        _pausedTotal += realMs() - _realSuspendedAt;
    }
    _suspended = false;
}

}  // namespace pf
