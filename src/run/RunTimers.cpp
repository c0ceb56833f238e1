/*
 * Passes timers and tweens on to the engine and remembers their ids, so that cancelAll can end
 * what this run started and leave the engine's others alone. Each addition first drops the ids
 * that are no longer pending or running, which keeps the lists short.
 */
#include "RunTimers.h"

#include <algorithm>

namespace pf {

RunTimers::RunTimers(Timers& timers, Tweens& tweens) : _timers(timers), _tweens(tweens) {
    // More than a run's sequences have pending at once: the lists never grow in flight.
    _runTimers.reserve(32);
    _runTweens.reserve(32);
}

Timers::Id RunTimers::after(double ms, std::function<void()> fn) {
    _runTimers.erase(std::remove_if(_runTimers.begin(), _runTimers.end(),
                                    [this](Timers::Id id) { return !_timers.pending(id); }),
                     _runTimers.end());
    const Timers::Id id = _timers.after(ms, std::move(fn));
    _runTimers.push_back(id);
    return id;
}

void RunTimers::cancel(Timers::Id& id) {
    // 0 stands for no timer. Clearing the caller's id makes a second cancel do nothing; the copy
    // in _runTimers stays until the next after() or cancelAll().
    if (id != 0) {
        _timers.cancel(id);
    }
    id = 0;
}

void RunTimers::tweenTo(void* target, std::vector<TweenProperty> props, double seconds, Ease ease,
                        std::function<void()> done, double delaySeconds) {
    _runTweens.erase(std::remove_if(_runTweens.begin(), _runTweens.end(),
                                    [this](Tweens::Id id) { return !_tweens.running(id); }),
                     _runTweens.end());
    Tween t;
    t.target = target;
    t.durationMs = seconds * 1000.0;
    t.delayMs = delaySeconds * 1000.0;
    t.ease = ease;
    t.properties = std::move(props);
    t.onComplete = std::move(done);
    _runTweens.push_back(_tweens.add(std::move(t)));
}

void RunTimers::tweenTo(void* target, std::initializer_list<TweenProperty> props, double seconds,
                        Ease ease, std::function<void()> done, double delaySeconds) {
    // The list comes from the engine's tweens and is moved on as a vector, which selects the other
    // overload.
    std::vector<TweenProperty> list = _tweens.propertyList();
    list.insert(list.end(), props.begin(), props.end());
    tweenTo(target, std::move(list), seconds, ease, std::move(done), delaySeconds);
}

void RunTimers::cancelAll() {
    for (const Timers::Id id : _runTimers) {
        _timers.cancel(id);
    }
    // clear() keeps the reserved room, so the object can serve the next run.
    _runTimers.clear();
    for (const Tweens::Id id : _runTweens) {
        _tweens.stop(id);
    }
    _runTweens.clear();
}

}  // namespace pf
