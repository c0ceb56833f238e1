#pragma once

#include <SDL.h>

#include <algorithm>

namespace pf {

/// The picture sizes the game lays out and draws within its frame budget, in device pixels:
/// landscape from 4:3 to 21:9, each side from 240 to 3840 pixels. The narrowest and widest
/// shapes are those the layouts are made for (a 4:3 tablet, a 21:9 phone); 240 is half the
/// smallest phone's width, and 3840 a 4K screen's: beyond it the software renderer falls
/// far behind 60 frames a second.
struct ScreenLimits {
    static constexpr int kMinSide = 240;
    static constexpr int kMaxSide = 3840;

    /// Whether a picture of `w`×`h` pixels is one the game accepts.
    static constexpr bool accepts(long long w, long long h) {
        return w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide && w * 3 >= h * 4 &&
               w * 9 <= h * 21;
    }

    /// The largest accepted picture of the shape nearest an output of `w`×`h` pixels that
    /// fits in it; the output itself when it is accepted, and when it is too small for any.
    static SDL_Point fit(int w, int h) {
        if (accepts(w, h) || w < kMinSide || h < kMinSide) {
            return SDL_Point{w, h};
        }
        long long pw = w;
        long long ph = h;
        if (pw * 9 > ph * 21) {
            pw = ph * 21 / 9;
        } else if (pw * 3 < ph * 4) {
            ph = pw * 3 / 4;
        }
        if (pw > kMaxSide) {
            ph = ph * kMaxSide / pw;
            pw = kMaxSide;
        }
        return SDL_Point{static_cast<int>(std::max<long long>(pw, 1)),
                         static_cast<int>(std::max<long long>(ph, 1))};
    }
};

}  // namespace pf
