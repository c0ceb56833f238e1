#pragma once

#include <cstddef>
#include <vector>

#include "../Manifest.h"

namespace assetgen::music {

/// Stereo mix bus of a loop: whatever is added past the end wraps onto the start, so the
/// mix is periodic and a note ringing over the loop point sounds again at the top.
class LoopBuffer {
  public:
    explicit LoopBuffer(std::size_t frames) : _left(frames, 0.0f), _right(frames, 0.0f) {}

    [[nodiscard]] std::size_t frames() const { return _left.size(); }

    void add(std::size_t frame, float left, float right) {
        if (frame >= _left.size()) {
            frame %= _left.size();
        }
        _left[frame] += left;
        _right[frame] += right;
    }

    /// Adds `other`, which must have the same length, sample by sample.
    void mix(const LoopBuffer& other);

    /// One-pole high-pass on both channels. It runs over the loop twice and keeps the second
    /// pass, which starts from the state the loop's own end leaves, so the result still joins
    /// its end to its start.
    void highPass(double cutoffHz);

    /// Interleaved stereo, peak brought to `peakDb` dBFS.
    [[nodiscard]] Pcm toPcm(double peakDb) const;

  private:
    std::vector<float> _left;
    std::vector<float> _right;
};

}  // namespace assetgen::music
