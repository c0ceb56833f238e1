#include "Timers.h"

#include <algorithm>

namespace pf {

Timers::Id Timers::after(double ms, std::function<void()> callback) {
    return schedule(_clock.now() + std::max(0.0, ms), 0.0, std::move(callback));
}

Timers::Id Timers::every(double ms, std::function<void()> callback) {
    const double interval = std::max(1.0, ms);
    return schedule(_clock.now() + interval, interval, std::move(callback));
}

Timers::Id Timers::schedule(double due, double interval, std::function<void()> callback) {
    const Id id = ++_lastId;
    _queue.emplace(Key{due, id}, Timer{interval, std::move(callback)});
    _byId.emplace(id, due);
    return id;
}

bool Timers::cancel(Id id) {
    const auto it = _byId.find(id);
    if (it == _byId.end()) {
        return false;
    }
    _queue.erase(Key{it->second, id});
    _byId.erase(it);
    return true;
}

void Timers::cancelAll() {
    _queue.clear();
    _byId.clear();
}

void Timers::update() {
    // A microsecond of slack: sixtieths of a second do not add up exactly in binary.
    const double now = _clock.now() + 1e-3;
    while (!_queue.empty() && _queue.begin()->first.first <= now) {
        auto node = _queue.extract(_queue.begin());
        const auto [due, id] = node.key();
        Timer& timer = node.mapped();
        if (timer.interval > 0.0) {
            // Re-queue before the call, so the callback can cancel its own timer.
            const double next = due + timer.interval;
            auto callback = timer.callback;
            node.key() = Key{next, id};
            _queue.insert(std::move(node));
            _byId[id] = next;
            callback();
        } else {
            _byId.erase(id);
            timer.callback();
        }
    }
}

}  // namespace pf
