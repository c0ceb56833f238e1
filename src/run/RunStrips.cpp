#include "RunStrips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/State.h"
#include "run/items/Floor.h"

namespace pf {

namespace {

/// Pieces are built this far apart and recycled to the last one's x plus this.
constexpr float kPitch = RunStrips::STRIP_WIDTH - 1.0f;

std::shared_ptr<Image> stripPicture(State& run, const std::string& frame) {
    auto img = std::make_shared<Image>(&run.engine().assets().frame(frame));
    img->touchable = false;
    return img;
}

}  // namespace

void RunStrips::build(float visibleWidth, float shakeMargin) {
    const int n =
        std::max(3, static_cast<int>(std::ceil((visibleWidth + 2.0f * shakeMargin) / kPitch)) + 1);
    for (int i = 0; i < n; ++i) {
        auto top = std::make_shared<SceneObject>("topCloud");
        top->x = 240.0f + kPitch * static_cast<float>(i);
        top->y = -5.0f;
        top->group = 4;
        top->parallax = TOP_CLOUD2_PARALLAX;
        top->view = stripPicture(_run, _theme.topCloud);
        top->view->name = "topCloud";
        top->anchor = Point{0.0f, _theme.topCloudAnchorY};
        _run.add(top);
        _topClouds.push_back(top);
    }
    auto row = [this, n](auto& strips, const char* name, float y, const std::string& frame,
                         float anchorY) {
        for (int i = 0; i < n; ++i) {
            auto f = std::make_shared<Floor>(name, 240.0f + kPitch * static_cast<float>(i), y,
                                             STRIP_WIDTH, STRIP_HEIGHT, stripPicture(_run, frame));
            f->group = 8;
            f->anchor = Point{0.0f, anchorY};
            _run.add(f);
            strips.push_back(f);
        }
    };
    row(_ceilings, "ceiling", -5.0f, _theme.ceiling, _theme.ceilingAnchorY);
    row(_floors, "floor", 315.0f, _theme.floor, _theme.floorAnchorY);
}

void RunStrips::placeForNewRun() {
    // A new run lays the pieces a whole width apart; recycling closes them up to kPitch.
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        const float x = 240.0f + STRIP_WIDTH * static_cast<float>(i);
        _floors[i]->setPosition({x, _floors[i]->y});
        _ceilings[i]->setPosition({x, _ceilings[i]->y});
        _topClouds[i]->x = x;
    }
}

void RunStrips::recycle(float cameraLeft, float shakeMargin) {
    auto recycleRow = [](auto& strips, float left, auto move) {
        // The first piece moves past the last and goes to the back of the row: a rotation in
        // place, so that recycling never takes memory.
        while (strips.size() > 1 && strips.front()->x + STRIP_WIDTH / 2.0f < left) {
            move(*strips.front(), strips.back()->x + kPitch);
            std::rotate(strips.begin(), strips.begin() + 1, strips.end());
        }
        if (strips.size() == 1 && strips.front()->x + STRIP_WIDTH / 2.0f < left) {
            move(*strips.front(), strips.front()->x);
        }
    };
    auto moveBody = [](Floor& f, float x) { f.setPosition({x, f.y}); };
    const float L = cameraLeft - shakeMargin;
    recycleRow(_floors, L, moveBody);
    recycleRow(_ceilings, L, moveBody);
    recycleRow(_topClouds, cameraLeft * TOP_CLOUD2_PARALLAX - shakeMargin,
               [](SceneObject& o, float x) { o.x = x; });
}

void RunStrips::setFlying() {
    for (const auto& f : _floors) {
        f->setActiveState();
    }
}

void RunStrips::setKilled() {
    for (const auto& f : _floors) {
        f->setKilledState();
    }
}

void RunStrips::dump(nlohmann::json& out) const {
    auto xs = [](const auto& strips) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& s : strips) {
            a.push_back(s->x);
        }
        return a;
    };
    out["floors"] = xs(_floors);
    out["ceilings"] = xs(_ceilings);
    out["topClouds"] = xs(_topClouds);
}

}  // namespace pf
