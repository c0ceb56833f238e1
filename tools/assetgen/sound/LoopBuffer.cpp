#include "LoopBuffer.h"

#include "Synth.h"

namespace assetgen::music {

Pcm LoopBuffer::toPcm(double peakDb) const {
    Pcm pcm;
    pcm.sampleRate = synth::kSampleRate;
    pcm.channels = 2;
    pcm.samples.resize(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        pcm.samples[2 * i] = left_[i];
        pcm.samples[2 * i + 1] = right_[i];
    }
    synth::normalise(pcm.samples, peakDb);
    return pcm;
}

}  // namespace assetgen::music
