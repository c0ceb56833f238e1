/*
 * Keeps the hall's backdrop filled ahead of the visible stretch from L to R. The constructor makes
 * the background segments and gives each sprite list a maker; cycleFrame() then asks at two frames
 * of the cycle whether a new sprite is due, while follow() moves passed segments to the far end.
 * Each check drops what has passed and places at most one sprite, spaced from the newest in its
 * own list, so the lists advance apart from each other but share one random generator.
 * placeFirst() has to come before follow(), which works from the segments' x.
 */
#include "StageScenery.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"

namespace pf {

namespace {

/// More of each than the widest screen shows at once, with what waits ahead of it up to
/// R + 1200: screens and beams come at least 400 apart, glows 150. Flying makes none.
constexpr std::size_t kScreensAhead = 8;
constexpr std::size_t kBeamsAhead = 8;
constexpr std::size_t kGlowsAhead = 16;
constexpr double kScreenFps = 6.0;
constexpr float kGlowAlpha = 0.21f;

struct ScreenKind {
    double below;  ///< taken when the draw is below this
    const char* animation;
    float y;
};
// The bounds are cumulative and must rise, because the first one above the draw wins: a draw of
// 0.5 passes 0.33 and takes the second row. The last bound catches whatever the others leave.
constexpr std::array<ScreenKind, 3> kScreenKinds{{{0.33, "stageBg_screenAnim2_", 163.0f},
                                                  {0.66, "stageBg_screenAnim3_", 183.0f},
                                                  {2.0, "stageBg_screenAnim1_", 170.0f}}};

struct GlowKind {
    double below;
    const char* picture;
    bool onTheTopEdge;  ///< centred on the band's top edge instead of drawn within it
};
// Row k's picture is kept in _glows[k], so both are indexed by the same draw: 0.7 lies between
// 0.664 and 0.83 and picks row 4, "blueLight2".
constexpr std::array<GlowKind, StageScenery::GLOW_KINDS> kGlowKinds{{{0.166, "redLight", false},
                                                                     {0.332, "blueLight", false},
                                                                     {0.498, "whiteLight", false},
                                                                     {0.664, "redLight2", false},
                                                                     {0.83, "blueLight2", false},
                                                                     {2.0, "greenLight", true}}};
/// Heights between which the glows within the band are centred.
constexpr double kGlowTop = 35.0;
constexpr double kGlowBottom = 255.0;

/// The index of the first kind whose bound lies above the draw `c`.
template <std::size_t N, typename Kind>
std::size_t pick(const std::array<Kind, N>& kinds, double c) {
    for (std::size_t i = 0; i < N; ++i) {
        if (c < kinds[i].below) {
            return i;
        }
    }
    // Falls back to the last kind, so the result is a valid index even for a draw that no bound
    // exceeds.
    return N - 1;
}

}  // namespace

// The makers read _run and _blueLight through `this`. Both members are declared before the lists
// and so are set before any list is constructed; keep that order in the class.
StageScenery::StageScenery(State& run, std::size_t segments)
    : _run(run),
      _blueLight(&run.engine().assets().frame("sceneBg_blueLights")),
      _verticalBlueLights(
          run,
          [this] {
              auto o = std::make_shared<ScenerySprite>("verticalBlueLight",
                                                       std::make_shared<Image>(_blueLight), 10);
              o->shows = "sceneBg_blueLights";
              return o;
          },
          kBeamsAhead),
      _screens(
          run,
          [this] {
              // The animation given here is only a start: checkScreens() restarts the clip with
              // the drawn kind each time it takes a sprite.
              auto clip = std::make_shared<MovieClip>(
                  _run.engine().assets().animation(kScreenKinds.back().animation), kScreenFps);
              return std::make_shared<ScenerySprite>("screen", clip, 2);
          },
          kScreensAhead),
      _lights(
          run,
          [this] {
              return std::make_shared<ScenerySprite>(
                  "light", std::make_shared<Image>(&_run.engine().assets().frame("redLight")), 2);
          },
          kGlowsAhead) {
    AssetRegistry& a = run.engine().assets();
    for (std::size_t i = 0; i < kGlowKinds.size(); ++i) {
        _glows[i] = &a.frame(kGlowKinds[i].picture);
    }
    const Frame& hall = a.frame("screenBg_bg");
    // A picture 270 high gets 320 / 270 = 1.185, which makes its 480 width the 568.9 of BG_WIDTH.
    // The test avoids a division by zero for a frame without height.
    const float scale = hall.height > 0.0f ? BG_HEIGHT / hall.height : 1.0f;
    _bgs.reserve(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        auto bg = std::make_shared<SceneObject>("bg");
        auto img = std::make_shared<Image>(&hall);
        img->touchable = false;
        img->name = "bg";
        img->scaleX = img->scaleY = scale;
        bg->view = img;
        bg->group = 0;
        // Positioned by its top left corner: the view is centred on (x, y) less the anchor.
        bg->anchor = Point{-hall.width * scale / 2.0f, -hall.height * scale / 2.0f};
        bg->y = 0.0f;
        bg->holdViewBounds();
        _run.add(bg);
        _bgs.push_back(bg);
    }
}

// Only the sprites of the three lists are let go; the background segments stay.
void StageScenery::release() {
    _verticalBlueLights.releaseAll();
    _screens.releaseAll();
    _lights.releaseAll();
}

void StageScenery::placeFirst(float visibleWidth) {
    (void)visibleWidth;
    for (std::size_t i = 0; i < _bgs.size(); ++i) {
        // Neighbours overlap by one point so that no gap shows between them: the left edges are 0,
        // 567.9, 1135.8 and so on.
        _bgs[i]->x = (BG_WIDTH - 1.0f) * static_cast<float>(i);
    }
}

void StageScenery::follow(float L, float shakeMargin) {
    // The first segment moves past the last and goes to the back: a rotation in place.
    while (_bgs.size() > 1 && _bgs.front()->x + BG_WIDTH < L - shakeMargin) {
        // The new x is set before the rotation, while back() is still the rightmost segment, and
        // keeps the one-point overlap of placeFirst(). The loop lets several segments move in one
        // call if L has jumped far.
        _bgs.front()->x = _bgs.back()->x + BG_WIDTH - 1.0f;
        std::rotate(_bgs.begin(), _bgs.begin() + 1, _bgs.end());
    }
}

void StageScenery::cycleFrame(int frame, float L, float R) {
    if (frame == 35) {
        // Both checks draw from the same generator, so swapping them would change what a given
        // seed produces.
        checkScreens(L, R);
        checkCircleLights(L, R);
    } else if (frame == 40) {
        checkLights(L, R);
    }
}

void StageScenery::checkLights(float L, float R) {
    _verticalBlueLights.removePassed(L);
    Random& r = _run.engine().random();
    double next = R + 230.0;
    if (!_verticalBlueLights.empty()) {
        // The gap is drawn afresh at each call, even one that then places nothing, so a beam still
        // waiting for room gets a new gap next time.
        next = std::max(next, static_cast<double>(_verticalBlueLights.newest().x) +
                                  ScenerySprite::NOMINAL_WIDTH + r.rangeInt(300, 1000));
    }
    // A new beam goes between R + 230, out of sight on the right, and R + 1200. With R at 1000
    // that is 1230 up to but not including 2200; further out, it waits for a later cycle.
    if (!(next < R + 1200.0)) {
        return;
    }
    const float scale = _blueLight->height > 0.0f ? 320.0f / _blueLight->height : 1.0f;
    const bool mirrored = r.next() < 0.5;
    ScenerySprite& beam = _verticalBlueLights.take(static_cast<float>(next), 0.0f);
    Image& p = beam.picture();
    p.scaleX = mirrored ? -scale : scale;
    p.scaleY = scale;
    // The beam was taken at height 0 because its y follows from the picture's height, which counts
    // only once the scale is set.
    beam.y = 320.0f - p.height() / 2.0f;  // spans the whole band
}

void StageScenery::checkScreens(float L, float R) {
    _screens.removePassed(L);
    Random& r = _run.engine().random();
    double next = R + 230.0;
    if (!_screens.empty()) {
        next = std::max(next, static_cast<double>(_screens.newest().x) +
                                  ScenerySprite::NOMINAL_WIDTH + r.rangeInt(300, 1500));
    }
    if (!(next < R + 1200.0)) {
        return;
    }
    const ScreenKind& kind = kScreenKinds[pick(kScreenKinds, r.next())];
    ScenerySprite& screen = _screens.take(static_cast<float>(next), kind.y);
    MovieClip& clip = *screen.clip();
    // A sprite taken from the list may still carry the animation of its last use, so the clip is
    // restarted and `shows` is changed with it.
    clip.restart(_run.engine().assets().animation(kind.animation), kScreenFps);
    clip.touchable = false;
    screen.shows = kind.animation;
}

void StageScenery::checkCircleLights(float L, float R) {
    _lights.removePassed(L);
    Random& r = _run.engine().random();
    double next = R + 200.0;
    if (!_lights.empty()) {
        next = std::max(next, static_cast<double>(_lights.newest().x) +
                                  ScenerySprite::NOMINAL_WIDTH + r.rangeInt(50, 1000));
    }
    if (!(next < R + 1200.0)) {
        return;
    }
    const std::size_t k = pick(kGlowKinds, r.next());
    const GlowKind& kind = kGlowKinds[k];
    // A glow within the band makes a second draw for its height, 35 + 220 times the draw, so 0.5
    // gives 145. The one on the top edge makes none.
    const double y = kind.onTheTopEdge ? 0.0 : kGlowTop + (kGlowBottom - kGlowTop) * r.next();
    ScenerySprite& glow = _lights.take(static_cast<float>(next), static_cast<float>(y));
    glow.picture().setFrame(_glows[k]);
    glow.picture().alpha = kGlowAlpha;
    glow.shows = kind.picture;
}

void StageScenery::dump(nlohmann::json& out) const {
    nlohmann::json& s = out["scenery"];
    s["verticalBlueLights"] = _verticalBlueLights.dump();
    s["screens"] = _screens.dump();
    s["lights"] = _lights.dump();
    nlohmann::json bgs = nlohmann::json::array();
    for (const auto& bg : _bgs) {
        // follow() keeps the leftmost segment first, so the edges come out in order without
        // sorting.
        bgs.push_back(bg->x);
    }
    s["bgs"] = bgs;
    s["bgWidth"] = BG_WIDTH;
}

}  // namespace pf
