#include "Timers.h"

#include <algorithm>

namespace pf {

Timers::Id Timers::after(double ms, std::function<void()> callback) {
    return schedule(clock_.now() + std::max(0.0, ms), 0.0, std::move(callback));
}

Timers::Id Timers::every(double ms, std::function<void()> callback) {
    const double interval = std::max(1.0, ms);
    return schedule(clock_.now() + interval, interval, std::move(callback));
}

Timers::Id Timers::schedule(double due, double interval, std::function<void()> callback) {
    const Id id = ++lastId_;
    queue_.emplace(Key{due, id}, Timer{interval, std::move(callback)});
    byId_.emplace(id, due);
    return id;
}

bool Timers::cancel(Id id) {
    const auto it = byId_.find(id);
    if (it == byId_.end()) {
        return false;
    }
    queue_.erase(Key{it->second, id});
    byId_.erase(it);
    return true;
}

void Timers::cancelAll() {
    queue_.clear();
    byId_.clear();
}

void Timers::update() {
    // A microsecond of slack: sixtieths of a second do not add up exactly in binary.
    const double now = clock_.now() + 1e-3;
    while (!queue_.empty() && queue_.begin()->first.first <= now) {
        auto node = queue_.extract(queue_.begin());
        const auto [due, id] = node.key();
        Timer& timer = node.mapped();
        if (timer.interval > 0.0) {
            // Re-queue before the call, so the callback can cancel its own timer.
            const double next = due + timer.interval;
            auto callback = timer.callback;
            node.key() = Key{next, id};
            queue_.insert(std::move(node));
            byId_[id] = next;
            callback();
        } else {
            byId_.erase(id);
            timer.callback();
        }
    }
}

}  // namespace pf
