#pragma once

#include "SongStyle.h"

namespace assetgen::music {

/// The style of background track `index` (0..9, in the order of the music catalogue).
/// Throws std::out_of_range for any other index.
[[nodiscard]] const SongStyle& songStyle(int index);

}  // namespace assetgen::music
