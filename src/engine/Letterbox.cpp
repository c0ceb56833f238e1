#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace pf {

Letterbox::Letterbox(int pictureWidthPx, int pictureHeightPx, int outputWidthPx, int outputHeightPx)
    : pictureW_(pictureWidthPx),
      pictureH_(pictureHeightPx),
      outputW_(outputWidthPx),
      outputH_(outputHeightPx),
      scale_(std::min(static_cast<float>(outputW_) / static_cast<float>(pictureW_),
                      static_cast<float>(outputH_) / static_cast<float>(pictureH_))),
      offset_{std::round((static_cast<float>(outputW_) - pictureW_ * scale_) / 2.0f),
              std::round((static_cast<float>(outputH_) - pictureH_ * scale_) / 2.0f)} {}

bool Letterbox::onPicture(Point px) const {
    return px.x >= offset_.x && px.y >= offset_.y && px.x <= offset_.x + pictureW_ * scale_ &&
           px.y <= offset_.y + pictureH_ * scale_;
}

Point Letterbox::toStage(Point px, float pixelsPerPoint) const {
    const float toPoints = 1.0f / (pixelsPerPoint * scale_);
    return Point{(px.x - offset_.x) * toPoints, (px.y - offset_.y) * toPoints};
}

}  // namespace pf
