/*
 * Builds, lays out and recycles the three rows of a run. Each vector stays sorted from left to
 * right: build and placeForNewRun give rising x by index, and recycle looks at the front piece and
 * rotates it to the back once it has moved. The rows have equal numbers of pieces, which
 * placeForNewRun relies on when it indexes all three by the floors' count. build has to come
 * before floor() and ceiling(), which take the first piece.
 */
#include "RunStrips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/SceneObject.h"
#include "engine/State.h"
#include "run/items/Floor.h"

namespace pf {

namespace {

/// Pieces are built this far apart and recycled to the last one's x plus this.
constexpr float kPitch = RunStrips::STRIP_WIDTH - 1.0f;

/// The picture of a piece: a still, a looping animation at `fps` when that is above 0, or
/// nothing for an empty name.
std::shared_ptr<Image> stripPicture(State& run, const std::string& frame, double fps) {
    if (frame.empty()) {
        return nullptr;
    }
    AssetRegistry& assets = run.engine().assets();
    std::shared_ptr<Image> img;
    if (fps > 0.0) {
        auto clip = std::make_shared<MovieClip>(assets.animation(frame), fps);
        clip->loop = true;
        clip->play();
        img = clip;
    } else {
        img = std::make_shared<Image>(&assets.frame(frame));
    }
    img->touchable = false;
    return img;
}

}  // namespace

std::size_t RunStrips::piecesFor(float visibleWidth, float shakeMargin) {
    // The piece added to the rounded-up count keeps the right side covered while the front piece
    // is still partly in view on the left. A width of 1000 with a margin of 20 gives 1040 / 479 =
    // 2.17, so 3 + 1 = 4 pieces; 480 with no margin gives 2 + 1 = 3.
    return static_cast<std::size_t>(
        std::max(3, static_cast<int>(std::ceil((visibleWidth + 2.0f * shakeMargin) / kPitch)) + 1));
}

void RunStrips::build(float visibleWidth, float shakeMargin) {
    const int n = static_cast<int>(piecesFor(visibleWidth, shakeMargin));
    for (int i = 0; i < n; ++i) {
        auto top = std::make_shared<SceneObject>("topCloud");
        top->x = 240.0f + kPitch * static_cast<float>(i);
        top->y = -5.0f;
        top->group = _theme.topCloudGroup;
        top->parallax = TOP_CLOUD2_PARALLAX;
        top->view = stripPicture(_run, _theme.topCloud, 0.0);
        // An empty picture name leaves the view null; the piece still takes its place, so the row
        // keeps its count.
        if (top->view) {
            top->view->name = "topCloud";
        }
        top->anchor = Point{0.0f, _theme.topCloudAnchorY};
        _run.add(top);
        _topClouds.push_back(top);
    }
    auto row = [this, n](auto& strips, const char* name, float y, float width, int group,
                         const std::string& frame, double fps, float anchorY) {
        for (int i = 0; i < n; ++i) {
            const float x = width / 2.0f + (width - 1.0f) * static_cast<float>(i);
            auto f = std::make_shared<Floor>(name, x, y, width, STRIP_HEIGHT,
                                             stripPicture(_run, frame, fps));
            f->group = group;
            f->anchor = Point{0.0f, anchorY};
            _run.add(f);
            strips.push_back(f);
        }
    };
    row(_ceilings, "ceiling", -5.0f, STRIP_WIDTH, 8, _theme.ceiling, 0.0, _theme.ceilingAnchorY);
    row(_floors, "floor", _theme.floorY, _theme.floorWidth, _theme.floorGroup, _theme.floor,
        _theme.floorFps, _theme.floorAnchorY);
}

void RunStrips::placeForNewRun() {
    // A new run lays the pieces a whole width apart, unless the theme lays them at their
    // pitch; recycling closes them up to width − 1.
    auto lay = [this](float width, std::size_t i) {
        return _theme.rowsStartAtPitch ? width / 2.0f + (width - 1.0f) * static_cast<float>(i)
                                       : 240.0f + width * static_cast<float>(i);
    };
    // Pieces 480 wide get the centres 240, 720, 1200, or 240, 719, 1198 at the pitch. The place
    // depends on the index alone, so a row that recycling has rotated comes out sorted again.
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        const float x = lay(STRIP_WIDTH, i);
        _floors[i]->setPosition({lay(_theme.floorWidth, i), _floors[i]->y});
        _ceilings[i]->setPosition({x, _ceilings[i]->y});
        _topClouds[i]->x = x;
    }
}

void RunStrips::recycle(float cameraLeft, float shakeMargin) {
    auto recycleRow = [](auto& strips, float left, float width, auto move) {
        // The first piece moves past the last and goes to the back of the row: a rotation in
        // place, so that recycling never takes memory.
        while (strips.size() > 1 && strips.front()->x + width / 2.0f < left) {
            // With pieces 480 wide at 240, 720 and 1200, a left limit of 490 is past the first
            // one's right edge at 480, so it moves to 1200 + 479 = 1679. The loop goes on when the
            // camera has passed more than one piece since the last call.
            move(*strips.front(), strips.back()->x + width - 1.0f);
            std::rotate(strips.begin(), strips.begin() + 1, strips.end());
        }
        if (strips.size() == 1 && strips.front()->x + width / 2.0f < left) {
            move(*strips.front(), strips.front()->x);
        }
    };
    auto moveBody = [](Floor& f, float x) { f.setPosition({x, f.y}); };
    const float L = cameraLeft - shakeMargin;
    recycleRow(_floors, L, _theme.floorWidth, moveBody);
    recycleRow(_ceilings, L, STRIP_WIDTH, moveBody);
    // Top clouds have their x in parallax space, so the camera is scaled before the margin comes
    // off: 1000 with a margin of 10 gives a limit of 840. They have no body to move, so x is set
    // directly.
    recycleRow(_topClouds, cameraLeft * TOP_CLOUD2_PARALLAX - shakeMargin, STRIP_WIDTH,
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
