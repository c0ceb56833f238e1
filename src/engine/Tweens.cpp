#include "Tweens.h"

#include <algorithm>
#include <cmath>

namespace pf {

Tweens::Id Tweens::add(Tween tween) {
    const Id id = ++lastId_;
    const double start = clock_.now() + std::max(0.0, tween.delayMs);
    (updating_ > 0 ? added_ : running_)
        .push_back(Running{id, std::move(tween), start, false, true, {}});
    ++live_;
    return id;
}

Tweens::Running* Tweens::entry(Id id) {
    for (std::vector<Running>* list : {&running_, &added_}) {
        const auto it = std::lower_bound(list->begin(), list->end(), id,
                                         [](const Running& r, Id wanted) { return r.id < wanted; });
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
    r.live = false;
    --live_;
    if (&r != applying_) {
        r.tween = Tween{};
        r.from.clear();
    }
}

void Tweens::compact() {
    const auto dead = [](const Running& r) { return !r.live; };
    running_.erase(std::remove_if(running_.begin(), running_.end(), dead), running_.end());
    added_.erase(std::remove_if(added_.begin(), added_.end(), dead), added_.end());
    // Ids given during the update are larger than every id before it.
    for (Running& r : added_) {
        running_.push_back(std::move(r));
    }
    added_.clear();
}

bool Tweens::stop(Id id) {
    Running* r = entry(id);
    if (r == nullptr || !r->live) {
        return false;
    }
    retire(*r);
    if (updating_ == 0) {
        compact();
    }
    return true;
}

int Tweens::stopTarget(const void* target) {
    int stopped = 0;
    for (std::vector<Running>* list : {&running_, &added_}) {
        for (Running& r : *list) {
            if (r.live && r.tween.target == target) {
                retire(r);
                ++stopped;
            }
        }
    }
    if (stopped > 0 && updating_ == 0) {
        compact();
    }
    return stopped;
}

void Tweens::stopAll() {
    if (updating_ == 0) {
        running_.clear();
        added_.clear();
        live_ = 0;
        return;
    }
    for (std::vector<Running>* list : {&running_, &added_}) {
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
    const auto of = [target](const Running& r) { return r.live && r.tween.target == target; };
    return std::any_of(running_.begin(), running_.end(), of) ||
           std::any_of(added_.begin(), added_.end(), of);
}

double Tweens::eased(Ease ease, double linear) {
    // Tweens started together (the orbs of one formation) share their progress: the last
    // few curve values are kept within one update. applyEase is pure, so a value found here
    // is the one it would give.
    for (std::size_t i = 0; i < easeCacheSize_; ++i) {
        const EaseCacheEntry& c = easeCache_[i];
        if (c.linear == linear && c.ease == ease) {
            return c.value;
        }
    }
    const double value = applyEase(ease, linear);
    easeCache_[easeCacheNext_] = EaseCacheEntry{ease, linear, value};
    easeCacheNext_ = (easeCacheNext_ + 1) % kEaseCache;
    easeCacheSize_ = std::min(easeCacheSize_ + 1, kEaseCache);
    return value;
}

void Tweens::update() {
    if (running_.empty()) {
        return;
    }
    if (updating_ == 0) {
        easeCacheSize_ = 0;
        easeCacheNext_ = 0;
    }
    const double now = clock_.now();
    ++updating_;
    const Running* const outer = applying_;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running& r = running_[i];
        if (!r.live || now < r.startMs) {
            continue;
        }
        Tween& t = r.tween;
        if (!r.started) {
            r.started = true;
            r.from.clear();
            for (const auto& p : t.properties) {
                r.from.push_back(p.get ? p.get() : 0.0);
            }
            if (!r.live) {
                continue;  // a getter stopped it
            }
        }
        const double elapsed = now - r.startMs;
        double linear = t.durationMs > 0.0 ? elapsed / t.durationMs : 1.0;
        bool done = false;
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
        applying_ = &r;
        for (std::size_t j = 0; j < t.properties.size() && r.live; ++j) {
            const auto& p = t.properties[j];
            if (p.set) {
                p.set(done ? p.end : r.from[j] + (p.end - r.from[j]) * k);
            }
        }
        applying_ = outer;
        if (!r.live) {
            r.tween = Tween{};  // stopped by one of its own setters
            r.from.clear();
            continue;
        }
        if (done) {
            auto complete = std::move(t.onComplete);
            retire(r);
            if (complete) {
                complete();
            }
        }
    }
    --updating_;
    if (updating_ == 0 && (live_ != running_.size() || !added_.empty())) {
        compact();
    }
}

}  // namespace pf
