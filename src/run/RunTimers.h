#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Ease.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"

namespace pf {

/// The one-shot timers and tweens of a run's sequences, all cancelled when the run ends,
/// so that none reaches into a run that has gone. The engine's timers and tweens must
/// outlive it.
class RunTimers {
  public:
    RunTimers(Timers& timers, Tweens& tweens);

    /// A one-shot timer of `ms` milliseconds.
    Timers::Id after(double ms, std::function<void()> fn);
    /// Cancels `id` when it is set, and clears it.
    void cancel(Timers::Id& id);
    /// A tween of `seconds` after `delaySeconds`, with `done` at its end.
    void tweenTo(void* target, std::vector<TweenProperty> props, double seconds, Ease ease,
                 std::function<void()> done, double delaySeconds = 0.0);
    /// The same, with the list in the room of a tween gone: a steady stream of these takes
    /// no new memory for its lists.
    void tweenTo(void* target, std::initializer_list<TweenProperty> props, double seconds,
                 Ease ease, std::function<void()> done, double delaySeconds = 0.0);
    /// Cancels every timer and stops every tween made here.
    void cancelAll();

  private:
    Timers& _timers;
    Tweens& _tweens;
    std::vector<Timers::Id> _runTimers;
    std::vector<Tweens::Id> _runTweens;
};

}  // namespace pf
