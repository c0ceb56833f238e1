#pragma once

#include <cstddef>
#include <vector>

#include "../Manifest.h"

namespace assetgen::music {

/// Stereo mix bus of a loop: whatever is added past the end wraps onto the start, so the
/// mix is periodic and a note ringing over the loop point sounds again at the top.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

    [[nodiscard]] std::size_t frames() const { return left_.size(); }

    void add(std::size_t frame, float left, float right) {
        if (frame >= left_.size()) {
            frame %= left_.size();
        }
        left_[frame] += left;
        right_[frame] += right;
    }

    /// Interleaved stereo, peak brought to `peakDb` dBFS.
    [[nodiscard]] Pcm toPcm(double peakDb) const;

private:
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace assetgen::music
