/*
 * Builds the ground from one stretched image and a row of repeated crest tiles, with y growing
 * downwards. layout() can run again for another screen size: it adds tiles when the row falls
 * short, hides surplus ones instead of removing them, and stores the box that box() and dump()
 * report.
 */
#include "FightGround.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetRegistry.h"

namespace pf {

FightGround::FightGround(AssetRegistry& assets) : _crest(&assets.frame("fightGroundCrest")) {
    name = "ground";
    touchable = false;
    _body = std::make_shared<Image>(&assets.frame("fightGroundBody"));
    _body->name = "groundBody";
    _body->touchable = false;
    addChild(_body);
}

void FightGround::layout(float screenW, float bottom, float k) {
    // A width of 1 would make the pitch below 0 and the tile count a division by zero.
    const float crestW = std::max(_crest->width, 2.0f);
    const float crestH = _crest->height;
    const float top = bottom - CREST_TOP * k;
    const float crestBottom = top + crestH * k;

    // The body starts a point under the crest's last row, which has the body's first colour.
    _body->x = -1.0f;
    _body->y = crestBottom - 1.0f;
    _body->setWidth(screenW + 2.0f);
    _body->setHeight(bottom + 1.0f - _body->y);

    // Tiles overlap by a point, as the run's strips do: the picture repeats every width − 1.
    const float pitch = (crestW - 1.0f) * k;
    // The row starts at -1, hence the extra point. With screenW 480, k 1 and a crest 101 wide, the
    // pitch is 100 and 4.81 rounds up to 5 tiles, the last spanning 399 to 500.
    const auto needed = static_cast<std::size_t>(std::ceil((screenW + 1.0f) / pitch));
    while (_tiles.size() < needed) {
        auto tile = std::make_shared<Image>(_crest);
        tile->name = "groundCrest";
        tile->touchable = false;
        addChild(tile);
        _tiles.push_back(tile);
    }
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        Image& tile = *_tiles[i];
        tile.visible = i < needed;
        tile.x = -1.0f + static_cast<float>(i) * pitch;
        tile.y = top;
        tile.scaleX = tile.scaleY = k;
    }
    _box = Rect{-1.0f, top, screenW + 2.0f, bottom + 1.0f - top};
}

void FightGround::dump(nlohmann::json& out) const {
    std::size_t shown = 0;
    for (const auto& tile : _tiles) {
        shown += tile->visible ? 1 : 0;
    }
    out["x"] = _box.x;
    out["y"] = _box.y;
    out["w"] = _box.w;
    out["h"] = _box.h;
    out["tiles"] = shown;
}

}  // namespace pf
