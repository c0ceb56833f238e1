#include "Clock.h"

#include <SDL.h>

namespace pf {

Clock::Clock(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Real) {
        realStart_ = realMs();
    }
}

double Clock::realMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double Clock::now() const {
    if (suspended_) {
        return suspendedAt_;
    }
    if (mode_ == Mode::Virtual) {
        return virtualMs_;
    }
    return realMs() - realStart_ - pausedTotal_;
}

void Clock::advance(double ms) {
    if (mode_ == Mode::Virtual && !suspended_ && ms > 0.0) {
        virtualMs_ += ms;
    }
}

void Clock::suspend() {
    if (suspended_) {
        return;
    }
    suspendedAt_ = now();
    if (mode_ == Mode::Real) {
        realSuspendedAt_ = realMs();
    }
    suspended_ = true;
}

void Clock::resume() {
    if (!suspended_) {
        return;
    }
    if (mode_ == Mode::Real) {
        pausedTotal_ += realMs() - realSuspendedAt_;
    }
    suspended_ = false;
}

}  // namespace pf
