#include "HeroArt.h"

#include "../Placeholder.h"

namespace assetgen::art {

void paintHeroArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    paintPlaceholder(canvas, name, frame, frameCount);
}

}  // namespace assetgen::art

namespace assetgen::art {

void drawHero(Canvas& canvas, const std::string& skinId, double x, double y, double scale) {
    (void)skinId;
    canvas.rect(x, y, 47 * scale, 41 * scale, Color::hex(0xFF00FF, 0.5));
}

}  // namespace assetgen::art
