/*
 * Runs callbacks off two maps kept in step: _queue, sorted by due time and then id, which update()
 * drains from the front, and _byId, which gives cancel() the due time it needs to rebuild a queue
 * key. Both after() and every() go through schedule(), and keep() saves the map nodes of finished
 * timers for schedule() to fill again. A due time changed in one map must be changed in the other.
 */
#include "Timers.h"

#include <algorithm>

namespace pf {

Timers::Timers(const Clock& clock) : _clock(clock) {
    _spareTimers.reserve(kSpareNodes);
    _spareIds.reserve(kSpareNodes);
    // A node handle can only be had by extracting from a map, so placeholders go in and come
    // straight out again; both maps are empty before the first real timer.
    for (Id i = 0; i < kNodesAhead; ++i) {
        _queue.emplace(Key{0.0, i}, Timer{0.0, {}});
        _byId.emplace(i, 0.0);
    }
    while (!_queue.empty()) {
        keep(_queue.extract(_queue.begin()));
    }
    while (!_byId.empty()) {
        keep(_byId.extract(_byId.begin()));
    }
}

Timers::Id Timers::after(double ms, std::function<void()> callback) {
    return schedule(_clock.now() + std::max(0.0, ms), 0.0, std::move(callback));
}

Timers::Id Timers::every(double ms, std::function<void()> callback) {
    // An interval of 0 means one-shot to update(), so every(0) becomes 1 ms.
    const double interval = std::max(1.0, ms);
    return schedule(_clock.now() + interval, interval, std::move(callback));
}

Timers::Id Timers::schedule(double due, double interval, std::function<void()> callback) {
    const Id id = ++_lastId;
    if (_spareTimers.empty()) {
        _queue.emplace(Key{due, id}, Timer{interval, std::move(callback)});
    } else {
        auto node = std::move(_spareTimers.back());
        _spareTimers.pop_back();
        node.key() = Key{due, id};
        node.mapped().interval = interval;
        node.mapped().callback = std::move(callback);
        _queue.insert(std::move(node));
    }
    if (_spareIds.empty()) {
        _byId.emplace(id, due);
    } else {
        auto node = std::move(_spareIds.back());
        _spareIds.pop_back();
        node.key() = id;
        node.mapped() = due;
        _byId.insert(std::move(node));
    }
    return id;
}

void Timers::keep(std::map<Key, Timer>::node_type node) {
    if (node.empty()) {
        return;
    }
    node.mapped().callback = nullptr;  // what it holds goes now, as with an erase
    if (_spareTimers.size() < kSpareNodes) {
        _spareTimers.push_back(std::move(node));
    }
}

void Timers::keep(std::map<Id, double>::node_type node) {
    if (node.empty()) {
        return;
    }
    if (_spareIds.size() < kSpareNodes) {
        _spareIds.push_back(std::move(node));
    }
}

bool Timers::cancel(Id id) {
    const auto it = _byId.find(id);
    if (it == _byId.end()) {
        return false;
    }
    // The stored due time must equal the queue's exactly, and it is read before the _byId node
    // goes.
    keep(_queue.extract(Key{it->second, id}));
    keep(_byId.extract(it));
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
            // Called through a copy, since cancelling itself clears the callback in the node.
            auto callback = timer.callback;
            node.key() = Key{next, id};
            _queue.insert(std::move(node));
            _byId[id] = next;
            callback();
        } else {
            // The id goes first, so cancel() from inside the callback returns false; the node is
            // given back only after the call, because keep() destroys the function.
            keep(_byId.extract(id));
            timer.callback();
            keep(std::move(node));
        }
    }
}

}  // namespace pf
