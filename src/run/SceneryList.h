#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ObjectPool.h"
#include "engine/State.h"
#include "run/items/ScenerySprite.h"

namespace pf {

/// One kind of a theme's scenery: its pool and its live objects in the run, oldest first.
/// Positions are in run units; an object's x is in its parallax's space (drawn at x − L × p).
class SceneryList {
  public:
    /// `run` holds the objects and outlives the list; `make` builds one, `ahead` are made
    /// at once, and the list has room for as many.
    SceneryList(State& run, std::function<std::shared_ptr<ScenerySprite>()> make, std::size_t ahead)
        : _run(run), _pool(std::move(make), ahead) {
        _live.reserve(ahead);
    }

    /// From the front, every object whose picture lies wholly left of `L` goes back to the
    /// pool (x / parallax + picture width < L), up to the first that stays.
    void removePassed(float L) {
        std::size_t passed = 0;
        while (passed < _live.size()) {
            const ScenerySprite& o = *_live[passed];
            if (!(o.x / o.parallax + o.picture().width() < L)) {
                break;
            }
            ++passed;
        }
        for (std::size_t i = 0; i < passed; ++i) {
            _pool.release(_live[i]);
            _live[i]->kill();
        }
        _live.erase(_live.begin(), _live.begin() + static_cast<std::ptrdiff_t>(passed));
    }

    /// An object from the pool at (x, y), added to the run and appended to the list.
    ScenerySprite& take(float x, float y) {
        auto o = _pool.get();
        o->x = x;
        o->y = y;
        _run.add(o);
        _live.push_back(o);
        return *o;
    }

    /// Every object back to the pool.
    void releaseAll() {
        for (const auto& o : _live) {
            _pool.release(o);
            o->kill();
        }
        _live.clear();
    }

    [[nodiscard]] bool empty() const { return _live.empty(); }
    [[nodiscard]] const ScenerySprite& newest() const { return *_live.back(); }
    [[nodiscard]] const std::vector<std::shared_ptr<ScenerySprite>>& live() const { return _live; }
    /// Objects the pool has made so far.
    [[nodiscard]] std::size_t made() const { return _pool.size(); }

    /// Each live object, oldest first: x, y, what it shows, its scale, parallax and alpha.
    [[nodiscard]] nlohmann::json dump() const {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& o : _live) {
            const Image& p = o->picture();
            a.push_back({{"x", o->x},
                         {"y", o->y},
                         {"shows", o->shows},
                         {"scaleX", p.scaleX},
                         {"scaleY", p.scaleY},
                         {"parallax", o->parallax},
                         {"alpha", p.alpha},
                         {"width", p.width()}});
        }
        return a;
    }

  private:
    State& _run;
    ObjectPool<ScenerySprite> _pool;
    std::vector<std::shared_ptr<ScenerySprite>> _live;
};

}  // namespace pf
