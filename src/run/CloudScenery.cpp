/*
 * Fills the sky with clouds drawn from a pool and takes them back once the view has passed them.
 * After placeFirst(), cycleFrame() runs check() at frame 40, which retires clouds from the front
 * of _clouds and may append a new group at the back. A cloud's x is in the units of its own depth,
 * so it is divided by the cloud's parallax before it is compared with the view's edges.
 */
#include "CloudScenery.h"

#include <algorithm>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/State.h"
#include "run/items/Cloud.h"

namespace pf {

namespace {
/// More clouds than the sky shows at once, made with the scenery: flying makes none.
constexpr std::size_t kCloudsAhead = 12;
}  // namespace

CloudScenery::CloudScenery(State& run, std::string picture)
    : _run(run), _picture(std::move(picture)) {
    _pool = std::make_unique<ObjectPool<Cloud>>(
        [this] {
            auto img = std::make_shared<Image>(&_run.engine().assets().frame(_picture));
            img->touchable = false;
            return std::make_shared<Cloud>(img);
        },
        kCloudsAhead);
    _clouds.reserve(kCloudsAhead);
}

void CloudScenery::placeFirst(float visibleWidth) {
    Random& r = _run.engine().random();
    const int y = r.rangeInt(CLOUD_MIN_Y, CLOUD_MAX_Y);
    const int x = r.rangeInt(50, static_cast<int>(visibleWidth - 100.0f));
    const int n = r.rangeInt(1, 3);
    for (int i = 0; i < n; ++i) {
        auto c = _pool->get();
        // A pooled cloud may still carry the look of its last use, so picture, scale and opacity
        // are set again.
        c->picture().setFrame(&_run.engine().assets().frame(_picture));
        c->picture().scaleX = c->picture().scaleY = 1.0f;
        c->picture().alpha = 1.0f;
        c->parallax = CLOUD_PARALLAX;
        c->x = static_cast<float>(x + 40 * i);
        c->y = static_cast<float>(y + r.rangeInt(-10, 10));
        _run.add(c);
        _clouds.push_back(c);
    }
}

void CloudScenery::release() {
    for (const auto& c : _clouds) {
        _pool->release(c);
        c->kill();
    }
    _clouds.clear();
}

void CloudScenery::cycleFrame(int frame, float L, float R) {
    if (frame == 40) {
        check(L, R);
    }
}

void CloudScenery::dump(nlohmann::json& out) const {
    out["clouds"] = _clouds.size();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : _clouds) {
        const Image& p = c->picture();
        list.push_back({{"x", c->x},
                        {"y", c->y},
                        {"shows", _picture},
                        {"scaleX", p.scaleX},
                        {"scaleY", p.scaleY},
                        {"parallax", c->parallax},
                        {"alpha", p.alpha},
                        {"width", p.width()}});
    }
    out["scenery"]["clouds"] = list;
}

void CloudScenery::check(float L, float R) {
    std::size_t passed = 0;
    // Stops at the first cloud not yet passed, so those after it wait. At parallax 0.7, x 700
    // counts as 1000.
    while (passed < _clouds.size()) {
        const Cloud& c = *_clouds[passed];
        if (!(c.x / c.parallax + c.picture().width() < L)) {
            break;
        }
        ++passed;
    }
    for (std::size_t i = 0; i < passed; ++i) {
        _pool->release(_clouds[i]);
        _clouds[i]->kill();
    }
    _clouds.erase(_clouds.begin(), _clouds.begin() + static_cast<std::ptrdiff_t>(passed));

    Random& r = _run.engine().random();
    const double scale = 0.8 + r.next() * 0.4;
    // Maps scale 0.8 to 1.2 onto 0.7 to 0.9, used as both parallax and opacity: scale 1.0 gives
    // 0.8.
    const double p = 0.7 + (0.9 - 0.7) * (scale - 0.8) / (1.2 - 0.8);
    double next = R * p + 150.0;
    if (!_clouds.empty()) {
        const Cloud& newest = *_clouds.back();
        // The newest cloud's place is converted to the new depth: x 700 at parallax 0.7 becomes
        // 800 at 0.8, before the width and a random gap are added.
        next = std::max(next, static_cast<double>(newest.x) / newest.parallax * p +
                                  Cloud::NOMINAL_WIDTH + r.rangeInt(300, 1000));
    }
    // With R 1000 and p 0.8 the group must start before 1600; otherwise a later check draws again.
    if (next < (R + 1000.0) * p) {
        const int y = r.rangeInt(0, 320);
        const int n = r.rangeInt(1, 3);
        for (int i = 0; i < n; ++i) {
            auto c = _pool->get();
            c->picture().setFrame(&_run.engine().assets().frame(_picture));
            c->picture().scaleX = c->picture().scaleY = static_cast<float>(scale);
            c->picture().alpha = static_cast<float>(p);
            c->parallax = static_cast<float>(p);
            c->x = static_cast<float>(next + 40.0 * i);
            c->y = static_cast<float>(y + r.rangeInt(-10, 10));
            _run.add(c);
            _clouds.push_back(c);
        }
    }
}

}  // namespace pf
