/*
 * Shows the orb balance and the distance on a bar picture, and fades the three together when
 * something passes beneath. build makes the objects that the other methods use without a check, so
 * it has to come first.
 */
#include "ScoreBar.h"

#include <algorithm>
#include <string>

#include "engine/AssetRegistry.h"
#include "engine/Color.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/NumberText.h"
#include "engine/TextField.h"
#include "run/Distance.h"

namespace pf {

namespace {

std::string wholeOrbs(double balance) {
    // The length of the finished text decides, not the amount: up to 9 characters are shown in
    // full, 10 or more are abbreviated.
    std::string text = NumberText::whole(balance);
    return text.size() <= 9 ? text : NumberText::abbreviated(balance);
}

}  // namespace

void ScoreBar::build(Container& run, AssetRegistry& assets, double balance) {
    _barBg = std::make_shared<Image>(&assets.frame("barBg"));
    _barBg->touchable = false;
    _barBg->name = "barBg";
    _barBg->x = 2.0f;
    _barBg->y = 1.0f;
    run.addChild(_barBg);
    const float boxW = _barBg->x + _barBg->width();
    const float boxH = _barBg->height();
    auto text = [&](const std::string& s, float dx, const char* n) {
        auto tf = std::make_shared<TextField>(boxW, boxH, s, assets.font("munro_pinkBorder"), 20.0f,
                                              Color::hex(0xFFFFFF));
        tf->name = n;
        tf->setAlign(HAlign::Left, VAlign::Center);
        tf->touchable = false;
        tf->smoothing = false;
        // Places are relative to the bar at (2, 1): the balance starts at x 44 and the distance at
        // 145, both at y 4. Left alignment keeps the start still as a number grows.
        tf->x = _barBg->x + dx;
        tf->y = _barBg->y + 3.0f;
        run.addChild(tf);
        return tf;
    };
    _boobsTf = text(wholeOrbs(balance), 42.0f, "boobsTf");
    _distanceTf = text(Distance::text(0.0), 143.0f, "distanceTf");
}

void ScoreBar::showBalance(double balance) {
    _boobsTf->setText(wholeOrbs(balance));
}

void ScoreBar::showDistance(double metres) {
    _distanceTf->setText(Distance::text(metres));
}

void ScoreBar::update(bool somethingUnder) {
    const float target = somethingUnder ? SEE_THROUGH_ALPHA : 1.0f;
    const float now = _barBg->alpha;
    // Moves one step per call and stops exactly at the target, so a change of target halfway turns
    // the fade round without a jump.
    const float next =
        now < target ? std::min(target, now + FADE_STEP) : std::max(target, now - FADE_STEP);
    _barBg->alpha = _boobsTf->alpha = _distanceTf->alpha = next;
}

Rect ScoreBar::box() const {
    // Bounds of the bar picture alone, carried through its parents' scale and offset into global
    // coordinates.
    return _barBg->globalTransform().applyBounds(_barBg->localBounds());
}

void ScoreBar::dump(nlohmann::json& out) const {
    out["boobsText"] = _boobsTf->text();
    out["distanceText"] = _distanceTf->text();
    out["barAlpha"] = _barBg->alpha;
}

}  // namespace pf
