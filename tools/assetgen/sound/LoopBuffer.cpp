/*
 * Mixes, filters and exports a stereo loop kept as separate left and right channels, treating the
 * end as joined to the start.
 */
#include "LoopBuffer.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Synth.h"

namespace assetgen::music {

namespace {

void highPassLoop(std::vector<float>& samples, double cutoffHz) {
    const double a = std::exp(-synth::kTwoPi * cutoffHz / synth::kSampleRate);
    // In a loop the last sample comes just before the first. The second pass overwrites the first
    // and starts from the filter state at the loop's end, so the seam stays smooth.
    double prevIn = samples.empty() ? 0.0 : samples.back();
    double prevOut = 0.0;
    std::vector<float> out(samples.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double x = samples[i];
            prevOut = a * (prevOut + x - prevIn);
            prevIn = x;
            out[i] = static_cast<float>(prevOut);
        }
    }
    samples = std::move(out);
}

}  // namespace

void LoopBuffer::mix(const LoopBuffer& other) {
    // Checked before any sample is touched, so a failed mix leaves this loop unchanged.
    if (other.frames() != frames()) {
        throw std::invalid_argument("LoopBuffer::mix: loops of different lengths");
    }
    for (std::size_t i = 0; i < _left.size(); ++i) {
        _left[i] += other._left[i];
        _right[i] += other._right[i];
    }
}

void LoopBuffer::highPass(double cutoffHz) {
    highPassLoop(_left, cutoffHz);
    highPassLoop(_right, cutoffHz);
}

Pcm LoopBuffer::toPcm(double peakDb) const {
    Pcm pcm;
    pcm.sampleRate = synth::kSampleRate;
    pcm.channels = 2;
    pcm.samples.resize(_left.size() * 2);
    for (std::size_t i = 0; i < _left.size(); ++i) {
        pcm.samples[2 * i] = _left[i];
        pcm.samples[2 * i + 1] = _right[i];
    }
    // Normalised after interleaving, so the peak is taken across both channels together.
    synth::normalise(pcm.samples, peakDb);
    return pcm;
}

}  // namespace assetgen::music
