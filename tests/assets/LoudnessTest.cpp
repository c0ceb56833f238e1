#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "sound/Loudness.h"
#include "sound/Synth.h"

namespace {

using namespace assetgen;

/// Half a second of a 440 Hz sine at `level`, with a 20 ms burst four times as loud.
std::vector<float> toneWithBurst(double level) {
    std::vector<float> s(synth::samplesFor(0.5));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kSampleRate;
        const double burst = (t >= 0.2 && t < 0.22) ? 4.0 : 1.0;
        s[i] = static_cast<float>(level * burst * std::sin(synth::kTwoPi * 440.0 * t));
    }
    return s;
}

TEST(Loudness, TheLimiterHoldsTheCeilingWithASmoothGainAndLeavesTheRestAlone) {
    const std::vector<float> in = toneWithBurst(0.3);
    std::vector<float> out = in;
    constexpr double kCeiling = 0.8;
    constexpr double kWindow = 0.004;
    loudness::limit(out, 1, kCeiling, kWindow);
    const std::size_t burstStart = synth::samplesFor(0.2);
    const std::size_t burstEnd = synth::samplesFor(0.22);
    const std::size_t reach = 2 * synth::samplesFor(kWindow) + 1;
    double previousGain = 1.0;
    double largestStep = 0.0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_LE(std::fabs(out[i]), kCeiling + 1e-6) << i;
        if (i + reach < burstStart || i > burstEnd + reach) {
            ASSERT_EQ(out[i], in[i]) << "sample " << i << " is far from the burst";
        }
        // The gain is read where the tone is well away from zero.
        if (std::fabs(in[i]) > 0.1f) {
            const double gain = out[i] / in[i];
            largestStep = std::max(largestStep, std::fabs(gain - previousGain));
            previousGain = gain;
        }
    }
    // Clipping would drop the gain from 1 to 2/3 at once; a smooth gain moves a few hundredths
    // between the samples it is read at.
    EXPECT_LT(largestStep, 0.05);
}

TEST(Loudness, RaisingMakesASoundThatManyTimesLouderByRmsUnderTheCeiling) {
    Pcm pcm;
    pcm.samples = toneWithBurst(0.1);
    for (const double gain : {1.5, 3.0, 6.0}) {
        SCOPED_TRACE(gain);
        const Pcm louder = loudness::raise(pcm, gain, -1.0);
        EXPECT_NEAR(loudness::rms(louder.samples) / loudness::rms(pcm.samples), gain, 1e-3 * gain);
        float peak = 0.0f;
        for (float s : louder.samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, synth::dbToGain(-1.0) + 1e-6);
    }
    // A sine held at the ceiling is as loud as this tone can get.
    EXPECT_THROW((void)loudness::raise(pcm, 100.0, -1.0), std::runtime_error);
}

}  // namespace
