/*
 * Keeps clouds, mountains and volcanoes coming ahead of the view and takes back what has fallen
 * behind it. Mountains and clouds are checked on different frames of the cycle, which spreads the
 * work. checkMountains() first removes what has passed, then places at most one peak in a window
 * beyond the right edge; a volcano also takes a plume from a second list. `L` and `R` are the
 * run's edges, while new peaks get positions already scaled by the parallax factor.
 */
#include "IslandScenery.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace pf {

namespace {

/// More of each than the widest screen shows at once, with what waits ahead of it up to
/// R + 2500 (at least 400 apart): flying makes none.
constexpr std::size_t kAhead = 8;
constexpr std::string_view kSmoke = "smoke";
constexpr double kSmokeFps = 7.0;

}  // namespace

// `_mountain` is ready before the lists because members are initialised in declaration order, and
// the mountain factory reads it. Both factories capture `this`, so the object must stay at one
// address.
IslandScenery::IslandScenery(State& run, std::string cloud)
    : _run(run),
      _clouds(run, std::move(cloud)),
      _mountain(&run.engine().assets().frame("mountain1")),
      _volcano(&run.engine().assets().frame("volcano1")),
      _mountains(
          run,
          [this] {
              auto o = std::make_shared<ScenerySprite>("mountain",
                                                       std::make_shared<Image>(_mountain), 1);
              o->parallax = MOUNTAIN_PARALLAX;
              return o;
          },
          kAhead),
      _smokes(
          run,
          [this] {
              auto clip =
                  std::make_shared<MovieClip>(_run.engine().assets().animation(kSmoke), kSmokeFps);
              auto o = std::make_shared<ScenerySprite>("smoke", clip, 1);
              o->parallax = MOUNTAIN_PARALLAX;
              o->shows = "smoke";
              return o;
          },
          kAhead) {}

void IslandScenery::release() {
    _clouds.release();
    _mountains.releaseAll();
    _smokes.releaseAll();
}

void IslandScenery::placeFirst(float visibleWidth) {
    _clouds.placeFirst(visibleWidth);
}

void IslandScenery::cycleFrame(int frame, float L, float R) {
    if (frame == 35) {
        checkMountains(L, R);
    } else if (frame == 40) {
        _clouds.check(L, R);
    }
}

void IslandScenery::checkMountains(float L, float R) {
    _mountains.removePassed(L);
    _smokes.removePassed(L);

    Random& r = _run.engine().random();
    const double p = MOUNTAIN_PARALLAX;
    // The nearest place allowed, in scaled units. With R = 1000 it is 650 + 400 = 1050, and the
    // limit below is 3500 * 0.65 = 2275.
    double next = R * p + 400.0;
    if (!_mountains.empty()) {
        // The gap is drawn anew at each check, so a peak that lands past the limit now may fit at
        // a later one.
        next = std::max(next, static_cast<double>(_mountains.newest().x) +
                                  ScenerySprite::NOMINAL_WIDTH + r.rangeInt(300, 1500));
    }
    if (!(next < (R + 2500.0) * p)) {
        return;
    }
    const double scale = 0.7 + r.next() * 0.8;
    const bool volcano = r.next() < 0.5;
    double y = 0.0;
    if (volcano) {
        y = std::trunc(285.0 - 57.0 * scale);
        // The offsets grow with the volcano's scale, so the plume keeps its place over the
        // picture: at scale 1 the volcano is at y 228 and the smoke at 136.
        ScenerySprite& smoke = _smokes.take(static_cast<float>(next - 6.0 * scale * 1.15),
                                            static_cast<float>(y - 80.0 * scale * 1.15));
        MovieClip& clip = *smoke.clip();
        clip.restart(_run.engine().assets().animation(kSmoke), kSmokeFps);
        clip.touchable = false;
        clip.scaleX = clip.scaleY = static_cast<float>(scale * 1.3);
    } else {
        y = std::trunc(288.0 - 76.0 * scale);
    }
    ScenerySprite& m = _mountains.take(static_cast<float>(next), static_cast<float>(y));
    // One list serves both kinds, so the frame is set at each take, whatever the sprite showed
    // before.
    m.picture().setFrame(volcano ? _volcano : _mountain);
    m.picture().scaleX = m.picture().scaleY = static_cast<float>(scale);
    m.shows = volcano ? "volcano1" : "mountain1";
}

void IslandScenery::dump(nlohmann::json& out) const {
    _clouds.dump(out);
    out["scenery"]["mountains"] = _mountains.dump();
    out["scenery"]["smokes"] = _smokes.dump();
}

}  // namespace pf
