/*
 * Looks up a skin by name and draws its hero through a temporary translate and scale; an unknown
 * skin throws before the canvas is touched.
 */
#include "HeroArt.h"

#include <stdexcept>

#include "HeroDuo.h"
#include "HeroLooks.h"

namespace assetgen::art {

namespace {

const hero::HeroLook& lookOrThrow(const std::string& skinId) {
    const hero::HeroLook* look = hero::findHeroLook(skinId);
    if (look == nullptr) {
        throw std::invalid_argument("no hero skin called " + skinId);
    }
    return *look;
}

}  // namespace

void paintHeroArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    (void)frame;
    (void)frameCount;
    if (name.rfind("character_", 0) != 0) {
        throw std::invalid_argument("not a hero picture: " + name);
    }
    drawHero(canvas, name, 0.0, 0.0, 1.0);
}

void drawHero(Canvas& canvas, const std::string& skinId, double x, double y, double scale) {
    const hero::HeroLook& look = lookOrThrow(skinId);
    canvas.save();
    // The path is not part of the state that save and restore handle, so points left over from
    // earlier drawing would otherwise join the hero's first shape.
    cairo_new_path(canvas.cr());
    cairo_translate(canvas.cr(), x, y);
    cairo_scale(canvas.cr(), scale, scale);
    hero::drawDuo(canvas, look);
    canvas.restore();
}

}  // namespace assetgen::art
