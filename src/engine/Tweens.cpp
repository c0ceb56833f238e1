/*
 * Moves properties from where they start to an end value along an ease curve, in time with the
 * clock. add() puts a tween in _running, or in _added while an update is under way, and update()
 * reads the starting values, writes the new ones and calls completions. A tween that finishes or
 * is stopped is marked by retire() and leaves its list in compact() once no update runs; stopAll()
 * outside an update just clears everything. Both lists must stay sorted by id for entry()'s binary
 * search, and _live and _byTarget cover live tweens only.
 */
#include "Tweens.h"

#include <algorithm>
#include <cmath>

namespace pf {

Tweens::Id Tweens::add(Tween tween) {
    const Id id = ++_lastId;
    const double start = _clock.now() + std::max(0.0, tween.delayMs);
    if (tween.target != nullptr) {
        if (_spareIndex.empty()) {
            _byTarget.emplace(tween.target, id);
        } else {
            auto node = std::move(_spareIndex.back());
            _spareIndex.pop_back();
            node.key() = tween.target;
            node.mapped() = id;
            _byTarget.insert(std::move(node));  // after its equals, as emplace puts it
        }
    }
    (_updating > 0 ? _added : _running)
        .push_back(Running{true, false, start, std::move(tween), id});
    ++_live;
    return id;
}

Tweens::Running* Tweens::entry(Id id) {
    for (std::vector<Running>* list : {&_running, &_added}) {
        const auto it = std::lower_bound(list->begin(), list->end(), id,
                                         [](const Running& r, Id wanted) { return r.id < wanted; });
        // lower_bound gives the first id not below the wanted one, which may be another tween's:
        // with 3, 5 and 9 listed, looking for 4 lands on 5.
        if (it != list->end() && it->id == id) {
            return &*it;
        }
    }
    return nullptr;
}

const Tweens::Running* Tweens::entry(Id id) const {
    return const_cast<Tweens*>(this)->entry(id);
}

void Tweens::retire(Running& r) {
    if (r.tween.target != nullptr) {
        // Several tweens can share a target, so the node is picked by id. This comes before
        // letGo(), which wipes the target.
        const auto [first, last] = _byTarget.equal_range(r.tween.target);
        for (auto it = first; it != last; ++it) {
            if (it->second == r.id) {
                auto node = _byTarget.extract(it);
                if (_spareIndex.size() < kSpare) {
                    _spareIndex.push_back(std::move(node));
                }
                break;
            }
        }
    }
    r.live = false;
    --_live;
    // The entry being applied has one of its own functions on the call stack, and emptying it
    // would destroy that function while it runs. update() calls letGo() once it has returned.
    if (&r != _applying) {
        letGo(r.tween);
    }
}

void Tweens::letGo(Tween& tween) {
    // clear() destroys the getters and setters but keeps the capacity, which is what makes the
    // list worth saving. A list without capacity has nothing to offer.
    if (tween.properties.capacity() > 0 && _spareProperties.size() < kSpare) {
        tween.properties.clear();
        _spareProperties.push_back(std::move(tween.properties));
    }
    tween = Tween{};
}

std::vector<TweenProperty> Tweens::propertyList() {
    if (_spareProperties.empty()) {
        return {};
    }
    std::vector<TweenProperty> list = std::move(_spareProperties.back());
    _spareProperties.pop_back();
    return list;
}

// Moves entries about, which would break the references update() holds, so callers make sure that
// _updating is 0. remove_if keeps the order of those that stay, and so the sorting by id.
void Tweens::compact() {
    const auto dead = [](const Running& r) { return !r.live; };
    _running.erase(std::remove_if(_running.begin(), _running.end(), dead), _running.end());
    _added.erase(std::remove_if(_added.begin(), _added.end(), dead), _added.end());
    // Ids given during the update are larger than every id before it.
    for (Running& r : _added) {
        _running.push_back(std::move(r));
    }
    _added.clear();
}

bool Tweens::stop(Id id) {
    Running* r = entry(id);
    // During an update a stopped tween is still listed, so a second stop() finds it and must look
    // at the flag.
    if (r == nullptr || !r->live) {
        return false;
    }
    retire(*r);
    if (_updating == 0) {
        compact();
    }
    return true;
}

int Tweens::stopTarget(const void* target) {
    int stopped = 0;
    if (target == nullptr) {
        // The tweens without a target are not indexed: they are looked for one by one.
        for (std::vector<Running>* list : {&_running, &_added}) {
            for (Running& r : *list) {
                if (r.live && r.tween.target == nullptr) {
                    retire(r);
                    ++stopped;
                }
            }
        }
    }
    // retire() takes the node out of the index, so the iterator cannot be stepped on; each round
    // searches afresh until none is left.
    for (auto it = target != nullptr ? _byTarget.find(target) : _byTarget.end();
         it != _byTarget.end(); it = _byTarget.find(target)) {
        Running* r = entry(it->second);
        if (r == nullptr || !r->live) {
            _byTarget.erase(it);  // cannot happen: retire takes the tween out of the index
            continue;
        }
        retire(*r);
        ++stopped;
    }
    if (stopped > 0 && _updating == 0) {
        compact();
    }
    return stopped;
}

void Tweens::stopAll() {
    if (_updating == 0) {
        _running.clear();
        _added.clear();
        _byTarget.clear();
        _live = 0;
        return;
    }
    // Entries can only be marked here. The outermost update() removes them when it ends.
    for (std::vector<Running>* list : {&_running, &_added}) {
        for (Running& r : *list) {
            if (r.live) {
                retire(r);
            }
        }
    }
}

bool Tweens::running(Id id) const {
    const Running* r = entry(id);
    return r != nullptr && r->live;
}

bool Tweens::hasTarget(const void* target) const {
    if (target == nullptr) {
        const auto of = [](const Running& r) { return r.live && r.tween.target == nullptr; };
        return std::any_of(_running.begin(), _running.end(), of) ||
               std::any_of(_added.begin(), _added.end(), of);
    }
    return _byTarget.find(target) != _byTarget.end();
}

double Tweens::eased(Ease ease, double linear) {
    // Tweens started together (the orbs of one formation) share their progress: the last
    // few curve values are kept within one update. applyEase is pure, so a value found here
    // is the one it would give.
    for (std::size_t i = 0; i < _easeCacheSize; ++i) {
        const EaseCacheEntry& c = _easeCache[i];
        if (c.linear == linear && c.ease == ease) {
            return c.value;
        }
    }
    const double value = applyEase(ease, linear);
    // Slots are filled in a ring: once all eight are taken, the ninth value replaces the oldest.
    _easeCache[_easeCacheNext] = EaseCacheEntry{ease, linear, value};
    _easeCacheNext = (_easeCacheNext + 1) % kEaseCache;
    _easeCacheSize = std::min(_easeCacheSize + 1, kEaseCache);
    return value;
}

void Tweens::update() {
    if (_running.empty()) {
        return;
    }
    if (_updating == 0) {
        _easeCacheSize = 0;
        _easeCacheNext = 0;
    }
    const double now = _clock.now();
    ++_updating;
    // A setter may call update() again; the inner run must hand back the outer run's entry, not
    // null, when it is done with its own.
    const Running* const outer = _applying;
    for (std::size_t i = 0; i < _running.size(); ++i) {
        Running& r = _running[i];
        if (!r.live || now < r.startMs) {
            continue;
        }
        Tween& t = r.tween;
        if (!r.started) {
            r.started = true;
            // The list stays in place while the getters run, even if one of them stops the
            // tween (retire leaves the entry whose code runs alone).
            _applying = &r;
            for (std::size_t j = 0; j < t.properties.size() && r.live; ++j) {
                TweenProperty& p = t.properties[j];
                p.start = p.get ? p.get() : 0.0;
            }
            _applying = outer;
            if (!r.live) {
                letGo(r.tween);  // a getter stopped it
                continue;
            }
        }
        const double elapsed = now - r.startMs;
        // Without a duration the tween counts as finished on its first update, past the delay.
        double linear = t.durationMs > 0.0 ? elapsed / t.durationMs : 1.0;
        bool done = false;
        // With 200 ms legs, 500 ms gives 2.5: leg 2 is even, so progress is 0.5 on the way out.
        // 650 ms gives 3.25: leg 3 is odd, so 0.25 turns into 0.75 on the way back. Without a
        // duration there are no legs, and progress stays 0.
        if (t.yoyoForever) {
            if (t.durationMs <= 0.0) {
                linear = 0.0;
            } else {
                // Even legs go out, odd legs come back.
                const double legs = std::floor(linear);
                linear -= legs;
                if (static_cast<long long>(legs) % 2 == 1) {
                    linear = 1.0 - linear;
                }
            }
        } else if (linear >= 1.0) {
            linear = 1.0;
            done = true;
        }
        const double k = eased(t.ease, linear);
        _applying = &r;
        for (std::size_t j = 0; j < t.properties.size() && r.live; ++j) {
            const auto& p = t.properties[j];
            if (p.set) {
                // The last write uses `end` itself, so neither rounding nor the shape of the curve
                // can leave the property slightly off.
                p.set(done ? p.end : p.start + (p.end - p.start) * k);
            }
        }
        _applying = outer;
        if (!r.live) {
            letGo(r.tween);  // stopped by one of its own setters
            continue;
        }
        if (done) {
            // Moved out first, because retire() empties the tween. Retiring before the call means
            // that the callback already sees this tween as not running, and can start another on
            // the same target.
            auto complete = std::move(t.onComplete);
            retire(r);
            if (complete) {
                complete();
            }
        }
    }
    --_updating;
    // _live counts both lists, so with _added empty it equals _running's size exactly when no
    // entry is marked dead, and there is nothing to compact.
    if (_updating == 0 && (_live != _running.size() || !_added.empty())) {
        compact();
    }
}

}  // namespace pf
