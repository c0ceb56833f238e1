#include "../hero/HeroArt.h"
#include "CardPieces.h"
#include "CardScenes.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {
// The hero's box in points and its enlargement on a card.
constexpr double kHeroW = 47.0;
constexpr double kHeroH = 41.0;
constexpr double kHeroScale = 1.5;
}  // namespace

void skinScene(Canvas& c, double w, double h, const std::string& heroId) {
    pinkSky(c, w, h);
    sunburst(c, w / 2, h / 2, w * 0.62, 16, white.withAlpha(0.4));
    // A soft halo keeps any skin's colours clear of the sky.
    c.ellipse(w / 2, h / 2 + 2, 40, 30);
    c.fillRadial(
        w / 2, h / 2 + 2, 0, w / 2, h / 2 + 2, 40,
        {{0.0, white.withAlpha(0.75)}, {0.6, white.withAlpha(0.35)}, {1.0, white.withAlpha(0.0)}});

    const Color cloudTop = white;
    const Color cloudBottom = pinkLight.mix(white, 0.35);
    puffCloud(c, w - 16, 19, 22, 10, cloudTop, cloudBottom, 1.0);
    puffCloud(c, 8, h + 4, 42, 22, cloudTop, cloudBottom);
    puffCloud(c, w - 4, h + 5, 40, 21, cloudTop, cloudBottom);
    sparkle(c, 13, 12, 3.5, white);
    sparkle(c, 22, 21, 2.0, white.withAlpha(0.85));
    sparkle(c, w - 9, 36, 2.5, white);

    const double x = (w - kHeroW * kHeroScale) / 2;
    const double y = (h - kHeroH * kHeroScale) / 2;
    // Motion streaks trail behind the hero, who always faces right.
    const Color trail = pinkMid.withAlpha(0.55);
    streak(c, x + 6, y + 20, x - 14, y + 20, 2.6, trail);
    streak(c, x + 4, y + 32, x - 20, y + 32, 3.2, trail);
    streak(c, x + 8, y + 44, x - 10, y + 44, 2.2, trail);
    drawHero(c, heroId, x, y, kHeroScale);
}

}  // namespace assetgen::art::cards
