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

    [[nodiscard]] int pictureWidthPx() const { return pictureW_; }
    [[nodiscard]] int pictureHeightPx() const { return pictureH_; }
    [[nodiscard]] int outputWidthPx() const { return outputW_; }
    [[nodiscard]] int outputHeightPx() const { return outputH_; }
    /// Output pixels per picture pixel.
    [[nodiscard]] float scale() const { return scale_; }
    /// The picture's top-left in the output.
    [[nodiscard]] Point offset() const { return offset_; }
    /// The picture's rectangle in the output.
    [[nodiscard]] Rect frame() const {
        return Rect{offset_.x, offset_.y, pictureW_ * scale_, pictureH_ * scale_};
    }
    /// False when the output is the picture's own size: nothing is moved or scaled.
    [[nodiscard]] bool letterboxed() const {
        return outputW_ != pictureW_ || outputH_ != pictureH_;
    }
    /// Whether an output position lies on the picture (its edges included), not on a bar.
    [[nodiscard]] bool onPicture(Point px) const;
    /// An output position in stage points, for a picture of `pixelsPerPoint` device pixels per
    /// stage point. Positions on a bar come out beyond the stage's edges.
    [[nodiscard]] Point toStage(Point px, float pixelsPerPoint) const;

  private:
    int pictureW_;
    int pictureH_;
    int outputW_;
    int outputH_;
    float scale_;
    Point offset_;
};

}  // namespace pf
