/*
 * Fits a picture into an output once, at construction, then answers by plain arithmetic whether an
 * output position lies on it and where that position falls in stage points.
 */
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace pf {

// A 100x50 picture in a 300x200 output gets scale min(3, 4) = 3 and offset (0, 25). The offset is
// computed from the scale, so _scale must stay declared before _offset.
Letterbox::Letterbox(int pictureWidthPx, int pictureHeightPx, int outputWidthPx, int outputHeightPx)
    : _pictureW(pictureWidthPx),
      _pictureH(pictureHeightPx),
      _outputW(outputWidthPx),
      _outputH(outputHeightPx),
      _scale(std::min(static_cast<float>(_outputW) / static_cast<float>(_pictureW),
                      static_cast<float>(_outputH) / static_cast<float>(_pictureH))),
      _offset{std::round((static_cast<float>(_outputW) - _pictureW * _scale) / 2.0f),
              std::round((static_cast<float>(_outputH) - _pictureH * _scale) / 2.0f)} {}

bool Letterbox::onPicture(Point px) const {
    return px.x >= _offset.x && px.y >= _offset.y && px.x <= _offset.x + _pictureW * _scale &&
           px.y <= _offset.y + _pictureH * _scale;
}

Point Letterbox::toStage(Point px, float pixelsPerPoint) const {
    const float toPoints = 1.0f / (pixelsPerPoint * _scale);
    return Point{(px.x - _offset.x) * toPoints, (px.y - _offset.y) * toPoints};
}

}  // namespace pf
