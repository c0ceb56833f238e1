/*
 * Builds a small scene from the asset registry, counts taps in its caption and moves the hero on a
 * running clock. initialize() has to come before update() and dump(), which both use the hero it
 * creates.
 */
#include "PreviewState.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"

namespace pf {

void PreviewState::initialize() {
    Engine& e = engine();
    AssetRegistry& a = e.assets();
    const float w = e.stage().stageWidth();
    const float h = e.stage().stageHeight();

    auto bg = std::make_shared<Image>(&a.frame("homeBg"));
    bg->name = "homeBg";
    bg->setWidth(w);
    bg->setHeight(h);
    addChild(bg);

    auto cell = std::make_shared<MovieClip>(a.animation("cancer1"), 3.0);
    cell->name = "cancer1";
    cell->x = w * 0.7f;
    cell->y = h * 0.3f;
    cell->scaleX = cell->scaleY = 2.0f;
    addChild(cell);

    hero_ = std::make_shared<Image>(&a.frame("character_normal"));
    hero_->name = "hero";
    hero_->x = w * 0.25f;
    hero_->y = h * 0.45f;
    addChild(hero_);

    caption_ =
        std::make_shared<TextField>(w, 40.0f, "TAP ANYWHERE", a.font("munro_pinkBorder"), 20.0f);
    caption_->name = "caption";
    caption_->y = h - 50.0f;
    addChild(caption_);

    // Only the start of a touch counts, so dragging or lifting the same finger adds nothing.
    touched.add([this](const Touch& t) {
        if (t.phase == TouchPhase::Began) {
            ++taps_;
            caption_->setText("TAPS: " + std::to_string(taps_));
        }
    });
}

void PreviewState::update(double seconds) {
    t_ += seconds;
    // Worked out from the total time rather than added to the last height, so no error builds up:
    // on a stage 480 high it swings between 204 and 228.
    hero_->y =
        engine().stage().stageHeight() * 0.45f + 12.0f * static_cast<float>(std::sin(t_ * 2.0));
}

void PreviewState::dump(nlohmann::json& out) const {
    out["taps"] = taps_;
    out["heroY"] = hero_->y;
}

}  // namespace pf
