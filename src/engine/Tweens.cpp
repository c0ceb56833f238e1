#include "Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pf {

Tweens::Id Tweens::add(Tween tween) {
    const Id id = ++lastId_;
    const double start = clock_.now() + std::max(0.0, tween.delayMs);
    running_.emplace(id, Running{std::move(tween), start, false, {}});
    return id;
}

bool Tweens::stop(Id id) {
    return running_.erase(id) != 0;
}

int Tweens::stopTarget(const void* target) {
    int stopped = 0;
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->second.tween.target == target) {
            it = running_.erase(it);
            ++stopped;
        } else {
            ++it;
        }
    }
    return stopped;
}

bool Tweens::hasTarget(const void* target) const {
    for (const auto& [id, r] : running_) {
        if (r.tween.target == target) {
            return true;
        }
    }
    return false;
}

void Tweens::update() {
    if (running_.empty()) {
        return;
    }
    const double now = clock_.now();
    std::vector<Id>& ids = scratch_;
    ids.clear();
    for (const auto& [id, r] : running_) {
        ids.push_back(id);
    }
    for (const Id id : ids) {
        auto it = running_.find(id);
        if (it == running_.end()) {
            continue;  // stopped by an earlier callback
        }
        Running& r = it->second;
        if (now < r.startMs) {
            continue;
        }
        Tween& t = r.tween;
        if (!r.started) {
            r.started = true;
            r.from.clear();
            for (const auto& p : t.properties) {
                r.from.push_back(p.get ? p.get() : 0.0);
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
        const double k = applyEase(t.ease, linear);
        for (std::size_t i = 0; i < t.properties.size(); ++i) {
            const auto& p = t.properties[i];
            if (p.set) {
                p.set(done ? p.end : r.from[i] + (p.end - r.from[i]) * k);
            }
        }
        if (done) {
            auto complete = std::move(t.onComplete);
            running_.erase(it);
            if (complete) {
                complete();
            }
        }
    }
}

}  // namespace pf
