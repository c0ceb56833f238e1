#pragma once

#include "../Manifest.h"

namespace assetgen {

/// Number of background tracks.
inline constexpr int kMusicTrackCount = 10;

/// Background track `index` (0..9, in the order of the music catalogue): a distinct
/// chiptune loop of 30 to 90 s whose end joins its start without a click, its RMS brought to
/// `rmsDb` dBFS. Deterministic.
[[nodiscard]] Pcm musicTrack(int index, double rmsDb);

}  // namespace assetgen
