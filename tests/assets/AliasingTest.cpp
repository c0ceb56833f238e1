#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Manifest.h"
#include "SoundFiles.h"
#include "sound/Synth.h"

namespace {

using namespace assetgen;

/// Share of a tone's power, in dB, lying away from the harmonics of `hz`: what an oscillator
/// folds back from above Nyquist. A band-limited oscillator has none.
double aliasDb(double (*wave)(double, double, double), double hz, double duty) {
    std::vector<float> tone(synth::kSampleRate);
    double phase = 0.0;
    for (float& s : tone) {
        const double dt = synth::advance(phase, hz);
        s = static_cast<float>(0.5 * wave(phase, dt, duty));
    }
    constexpr std::size_t kSize = 8192;
    const std::vector<double> spectrum = soundfiles::powerSpectrum(tone, kSize);
    const double binHz = static_cast<double>(synth::kSampleRate) / kSize;
    double total = 0.0;
    double between = 0.0;
    for (std::size_t k = 1; k < spectrum.size(); ++k) {
        const double f = k * binHz;
        const double nearest = std::max(1.0, std::round(f / hz)) * hz;
        total += spectrum[k];
        // The window's main lobe is four bins either side of a harmonic.
        if (std::fabs(f - nearest) > 5.0 * binHz) {
            between += spectrum[k];
        }
    }
    return soundfiles::toDb(between / total);
}

double triangleWave(double phase, double dt, double) {
    return synth::additiveTriangle(phase, dt);
}

double sawWave(double phase, double dt, double) {
    return synth::additiveSaw(phase, dt);
}

// The pulses of "Cool Retro Jump" (a quarter duty, 160 to 660 Hz) and of "Retro Recharge 03"
// (a half duty at its lowest note narrowing to an eighth at its highest, 1760 Hz), the other
// duties the effects use, and their triangles and saw, at the highest pitches they reach.
TEST(Aliasing, TheEffectsOscillatorsLeaveNoAliasesAtThePitchesTheEffectsPlay) {
    const struct {
        const char* wave;
        double (*render)(double, double, double);
        double hz;
        double duty;
    } cases[] = {
        {"pulse", synth::additivePulse, 160.0, 0.25},
        {"pulse", synth::additivePulse, 660.0, 0.25},
        {"pulse", synth::additivePulse, synth::noteHz(50), 0.5},
        {"pulse", synth::additivePulse, synth::noteHz(72), 0.3},
        {"pulse", synth::additivePulse, synth::noteHz(93), 0.125},
        {"pulse", synth::additivePulse, synth::noteHz(93), 0.5},
        {"pulse", synth::additivePulse, 1760.0, 0.25},
        {"triangle", triangleWave, 2637.0, 0.0},
        {"triangle", triangleWave, synth::noteHz(81), 0.0},
        {"saw", sawWave, 336.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wave << " at " << c.hz << " Hz, duty " << c.duty);
        EXPECT_LT(aliasDb(c.render, c.hz, c.duty), -70.0);
    }
}

// What an effect holds above the band-limited pulse's top harmonic (20 kHz) can only be
// aliases and the harmonics that cause them, so it bounds what folds down.
TEST(Aliasing, TheJumpAndTheRechargeHoldNothingAboveTheirTopHarmonic) {
    for (const char* asset : {"Cool Retro Jump", "Retro Recharge 03"}) {
        SCOPED_TRACE(asset);
        const soundfiles::Decoded file = soundfiles::readWav(soundfiles::soundPath(asset));
        ASSERT_FALSE(file.samples.empty());
        const std::vector<double> spectrum = soundfiles::powerSpectrum(file.mono(), 2048);
        const double all = soundfiles::bandPower(spectrum, file.rate, 20.0, 22050.0);
        const double top = soundfiles::bandPower(spectrum, file.rate, 20500.0, 22050.0);
        EXPECT_LT(soundfiles::toDb(top / all), -60.0);
    }
}

}  // namespace
