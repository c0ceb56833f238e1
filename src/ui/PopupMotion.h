#pragma once

#include <functional>

#include "engine/Container.h"
#include "engine/Ease.h"
#include "engine/Tweens.h"

namespace pf {

/// The motion every popup shares: its panel slides (drawn as one picture meanwhile) and its
/// dimming layer fades. A new slide or fade replaces the running one without completing it,
/// so an old slide-out cannot take a popup off the stage, nor an old slide-in enable buttons.
class PopupMotion {
  public:
    /// Slides `panel` to y `toY` and alpha `toAlpha` over `ms`.
    static void slide(Tweens& tweens, Container& panel, float toY, float toAlpha, double ms,
                      Ease ease, std::function<void()> done);
    /// Fades `layer` linearly to `toAlpha` over `ms`.
    static void fade(Tweens& tweens, DisplayObject& layer, float toAlpha, double ms,
                     std::function<void()> done);
    /// The way out: `panel` slides back to `parkedY` at `parkedAlpha` over `slideMs`. With
    /// `offStage` the dimming layer also fades out over `fadeMs` and hides, and `popup`
    /// leaves its parent once the slide ends.
    static void leave(Tweens& tweens, Container& popup, Container& panel, DisplayObject& dimming,
                      float parkedY, float parkedAlpha, double slideMs, double fadeMs,
                      bool offStage);
};

}  // namespace pf
