#pragma once

#include <vector>

#include "../Manifest.h"

/// Loudness measures and gain stages for finished sounds.
namespace assetgen::loudness {

/// Root mean square of all samples (0 for an empty buffer).
[[nodiscard]] double rms(const std::vector<float>& samples);

/// Look-ahead peak limiter: no sample leaves above `ceiling` (linear), and the gain moves
/// smoothly over `windowSeconds` either side of each peak instead of clipping it.
void limit(std::vector<float>& samples, int channels, double ceiling, double windowSeconds);

/// Returns `pcm` made `gain` times louder by RMS, limited so that no sample rises above
/// `ceilingDb` dBFS. Throws std::runtime_error when the limiter cannot reach the gain.
[[nodiscard]] Pcm raise(const Pcm& pcm, double gain, double ceilingDb);

}  // namespace assetgen::loudness
