#pragma once

#include <vector>

#include "DisplayObject.h"
#include "Tween.h"

namespace pf {

/// The properties most tweens move: a display object's opacity, and its scale on both axes.
/// The object must outlive the tween.
inline TweenProperty alphaTo(DisplayObject* o, double to) {
    return TweenProperty{[o] { return static_cast<double>(o->alpha); },
                         [o](double v) { o->alpha = static_cast<float>(v); }, to};
}

inline std::vector<TweenProperty> scaleTo(DisplayObject* o, double to) {
    return {TweenProperty{[o] { return static_cast<double>(o->scaleX); },
                          [o](double v) { o->scaleX = static_cast<float>(v); }, to},
            TweenProperty{[o] { return static_cast<double>(o->scaleY); },
                          [o](double v) { o->scaleY = static_cast<float>(v); }, to}};
}

}  // namespace pf
