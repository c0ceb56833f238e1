#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>

#include "Synth.h"

namespace assetgen::loudness {

namespace {

/// Smallest value of `v` within `radius` either side of each index.
std::vector<double> slidingMin(const std::vector<double>& v, std::size_t radius) {
    std::vector<double> out(v.size());
    std::deque<std::size_t> window;  // indices of increasing values
    std::size_t next = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (; next < v.size() && next <= i + radius; ++next) {
            while (!window.empty() && v[window.back()] >= v[next]) {
                window.pop_back();
            }
            window.push_back(next);
        }
        while (window.front() + radius < i) {
            window.pop_front();
        }
        out[i] = v[window.front()];
    }
    return out;
}

/// Mean of `v` within `radius` either side of each index, the missing ends counted as 1.
std::vector<double> slidingMean(const std::vector<double>& v, std::size_t radius) {
    std::vector<double> sum(v.size() + 1, 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        sum[i + 1] = sum[i] + v[i];
    }
    const double width = 2.0 * static_cast<double>(radius) + 1.0;
    std::vector<double> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::size_t from = i >= radius ? i - radius : 0;
        const std::size_t to = std::min(v.size(), i + radius + 1);
        const double outside = width - static_cast<double>(to - from);
        out[i] = (sum[to] - sum[from] + outside) / width;
    }
    return out;
}

}  // namespace

double rms(const std::vector<float>& samples) {
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

void limit(std::vector<float>& samples, int channels, double ceiling, double windowSeconds) {
    const std::size_t frames = samples.size() / channels;
    std::vector<double> needed(frames, 1.0);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double a = std::abs(samples[f * channels + c]);
            if (a > ceiling) {
                needed[f] = std::min(needed[f], ceiling / a);
            }
        }
    }
    // Every gain the mean takes in is the minimum over a window that holds this frame, so
    // the mean is never above what the frame needs, and it has no steps.
    const std::size_t radius = std::max<std::size_t>(1, synth::samplesFor(windowSeconds));
    const std::vector<double> gain = slidingMean(slidingMin(needed, radius), radius);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            float& s = samples[f * channels + c];
            s = static_cast<float>(std::clamp(s * gain[f], -ceiling, ceiling));
        }
    }
}

Pcm raise(const Pcm& pcm, double gain, double ceilingDb) {
    constexpr double kWindowSeconds = 0.004;
    const double ceiling = synth::dbToGain(ceilingDb);
    const double target = gain * rms(pcm.samples);
    const auto louder = [&](double drive) {
        Pcm out = pcm;
        for (float& s : out.samples) {
            s = static_cast<float>(s * drive);
        }
        limit(out.samples, out.channels, ceiling, kWindowSeconds);
        return out;
    };
    // The limiter takes back some of the drive, so drive harder until the RMS is reached.
    double low = gain;
    double high = gain * 64.0;
    if (rms(louder(high).samples) < target) {
        throw std::runtime_error("the limiter cannot make this sound " + std::to_string(gain) +
                                 " times louder");
    }
    for (int step = 0; step < 60; ++step) {
        const double mid = 0.5 * (low + high);
        (rms(louder(mid).samples) < target ? low : high) = mid;
    }
    return louder(high);
}

}  // namespace assetgen::loudness
