#pragma once

#include "Point.h"
#include "Rect.h"

namespace pf {

/// Where a picture of fixed size sits in an output of any size, all in device pixels: scaled
/// uniformly to fit, centred at a whole-pixel offset, black bars on the sides left over.
/// A plain value; the platform makes a new one whenever the output changes size.
class Letterbox {
  public:
    /// A picture of at least one pixel each way fitted into an output likewise.
    Letterbox(int pictureWidthPx, int pictureHeightPx, int outputWidthPx, int outputHeightPx);

    [[nodiscard]] int pictureWidthPx() const { return _pictureW; }
    [[nodiscard]] int pictureHeightPx() const { return _pictureH; }
    [[nodiscard]] int outputWidthPx() const { return _outputW; }
    [[nodiscard]] int outputHeightPx() const { return _outputH; }
    /// Output pixels per picture pixel.
    [[nodiscard]] float scale() const { return _scale; }
    /// The picture's top-left in the output.
    [[nodiscard]] Point offset() const { return _offset; }
    /// The picture's rectangle in the output.
    [[nodiscard]] Rect frame() const {
        return Rect{_offset.x, _offset.y, _pictureW * _scale, _pictureH * _scale};
    }
    /// False when the output is the picture's own size: nothing is moved or scaled.
    [[nodiscard]] bool letterboxed() const {
        return _outputW != _pictureW || _outputH != _pictureH;
    }
    /// Whether an output position lies on the picture (its edges included), not on a bar.
    [[nodiscard]] bool onPicture(Point px) const;
    /// An output position in stage points, for a picture of `pixelsPerPoint` device pixels per
    /// stage point. Positions on a bar come out beyond the stage's edges.
    [[nodiscard]] Point toStage(Point px, float pixelsPerPoint) const;

  private:
    int _pictureW;
    int _pictureH;
    int _outputW;
    int _outputH;
    float _scale;
    Point _offset;
};

}  // namespace pf
