#pragma once

#include "Image.h"
#include "Manifest.h"

namespace assetgen {

/// Renders frame `frame` of `def` at `scale` (1, 2 or 4) into an image of exactly
/// width × scale by height × scale pixels. Vector art is painted at the scale; pixel art is
/// painted at 1x and enlarged by nearest neighbour.
[[nodiscard]] Image renderPicture(const PictureDef& def, int frame, int scale);

}  // namespace assetgen
