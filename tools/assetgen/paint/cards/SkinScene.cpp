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
    sunburst(c, w / 2, h / 2, w * 0.6, 14, white.withAlpha(0.45));
    const Color cloudTop = white;
    const Color cloudBottom = pinkLight.mix(white, 0.35);
    puffCloud(c, w - 22, 22, 24, 11, cloudTop, cloudBottom, 1.0);
    puffCloud(c, 10, h + 3, 44, 24, cloudTop, cloudBottom);
    puffCloud(c, w - 6, h + 4, 40, 20, cloudTop, cloudBottom);
    sparkle(c, 14, 13, 3.5, white);
    sparkle(c, 24, 22, 2.0, white.withAlpha(0.85));
    sparkle(c, w - 10, 38, 2.5, white);
    drawHero(c, heroId, (w - kHeroW * kHeroScale) / 2, (h - kHeroH * kHeroScale) / 2,
             kHeroScale);
}

}  // namespace assetgen::art::cards
