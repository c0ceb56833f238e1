/*
 * Renders each drum of a kit to sample buffers once, in several takes that differ in their noise
 * seed, then mixes them into the loop on demand. The constructor fills the take table, and play()
 * only picks a take, pans it and adds it. Both sides address the table by the numbers slot()
 * gives, so these must match the order in which the constructor fills it. The voices share
 * record(), which handles length, gain and edge fades.
 */
#include "DrumRack.h"

#include <algorithm>
#include <cmath>

#include "Random.h"
#include "StateVariableFilter.h"
#include "Synth.h"

namespace assetgen::music {

namespace {

using synth::kSampleRate;
using synth::kTwoPi;

/// Noise for the kit: white, or two-level noise held for `hold` samples in a chip kit.
class KitNoise {
  public:
    KitNoise(std::uint64_t seed, int hold) : _rng(seed), _hold(hold) {}
    double next() {
        if (_hold <= 0) {
            return _rng.bipolar();
        }
        // The counter makes each value last exactly `hold` calls: with a hold of 2, the first call
        // draws, the second repeats and the third draws again.
        if (_count-- <= 0) {
            _count = _hold - 1;
            _value = _rng.chance(0.5) ? 1.0 : -1.0;
        }
        return _value;
    }

  private:
    synth::Random _rng;
    int _hold;
    int _count = 0;
    double _value = 0.0;
};

/// `seconds` of `sample(t)` times `gain`. A 1 ms fade-in keeps noise onsets from clicking;
/// a 5 ms fade-out takes the last of the decay to zero instead of cutting it off.
template <class Sample>
std::vector<float> record(double seconds, double gain, Sample sample) {
    std::vector<float> out(synth::samplesFor(seconds));
    // `sample` is called once per output sample in rising time order. The voices rely on this,
    // since their phase, filter and noise state advance with each call.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double edges = std::min({1.0, t * 1000.0, (seconds - t) * 200.0});
        out[i] = static_cast<float>(gain * edges * sample(t));
    }
    return out;
}

std::vector<float> kick(const DrumKit& kit, std::uint64_t seed) {
    double phase = 0.0;
    KitNoise click(seed, 0);
    return record(kit.kickDecay * 5.0, kit.kickGain, [&](double t) {
        // The pitch falls exponentially towards kickLowHz. With the default kit it starts at 160
        // Hz and is near 89 Hz after 0.03 seconds, when 37 percent of the distance remains.
        const double hz =
            kit.kickLowHz + (kit.kickHighHz - kit.kickLowHz) * std::exp(-t / kit.kickSweep);
        synth::advance(phase, hz);
        const double body = std::sin(kTwoPi * phase) * synth::strike(t, 0.002, kit.kickDecay);
        const double tick = kit.kickClick * click.next() * std::exp(-t / 0.004);
        // Body and click go through the saturation together, which bounds the sum to within 1
        // before the gain is applied.
        return std::tanh(kit.kickDrive * (body + tick));
    });
}

std::vector<float> snare(const DrumKit& kit, std::uint64_t seed) {
    double phase = 0.0;
    KitNoise noise(seed, kit.chipNoise ? 2 : 0);
    synth::StateVariableFilter f;
    f.set(kit.chipNoise ? 3500.0 : 5000.0, 0.6, kSampleRate);
    return record(kit.snareDecay * 5.0, kit.snareGain, [&](double t) {
        // The tone starts 30 percent sharp and settles within a few hundredths of a second: 247 Hz
        // falling to 190 with the default kit.
        synth::advance(phase, kit.snareToneHz * (1.0 + 0.3 * std::exp(-t / 0.01)));
        const double tone = synth::triangle(phase) * synth::strike(t, 0.001, 0.045);
        const auto n = f.process(noise.next());
        const double rattle = (n.band + 0.5 * n.high) * synth::strike(t, 0.001, kit.snareDecay);
        return 0.55 * tone + 1.1 * rattle;
    });
}

std::vector<float> clap(const DrumKit& kit, std::uint64_t seed) {
    // A hold of 0 keeps the clap on white noise even in a chip kit, as with the kick's click.
    KitNoise noise(seed, 0);
    synth::StateVariableFilter f;
    f.set(1300.0, 1.4, kSampleRate);
    return record(0.4, kit.clapGain, [&](double t) {
        // Three quick bursts, then the room.
        const double bursts = t < 0.033 ? std::exp(-std::fmod(t, 0.011) / 0.004) : 0.0;
        const double tail = 0.6 * synth::strike(t - 0.022, 0.001, 0.09);
        return 2.2 * (bursts + tail) * f.process(noise.next()).band;
    });
}

std::vector<float> cymbal(const DrumKit& kit, Part part, std::uint64_t seed) {
    // A hold of 1 still gives two-level noise, but with a fresh value for every sample, so it is
    // brighter than the snare's.
    KitNoise noise(seed, kit.chipNoise ? 1 : 0);
    synth::StateVariableFilter f;
    const bool crash = part == Part::Crash;
    f.set(crash ? 6000.0 : 7500.0, 0.7, kSampleRate);
    // The crash has a fixed decay, while both hats take theirs from the kit and share one gain.
    const double decay = crash ? 0.6 : part == Part::OpenHat ? kit.openHatDecay : kit.hatDecay;
    const double gain = crash ? kit.crashGain : kit.hatGain;
    return record(decay * 6.0, gain, [&](double t) {
        return f.process(noise.next()).high * synth::strike(t, 0.001, decay);
    });
}

}  // namespace

int DrumRack::slot(Part part) {
    switch (part) {
        case Part::Kick:
            return 0;
        case Part::Snare:
            return 1;
        case Part::Clap:
            return 2;
        case Part::Hat:
            return 3;
        case Part::OpenHat:
            return 4;
        case Part::Crash:
            return 5;
        default:
            // Parts that are not drums get -1, which makes play() ignore them.
            return -1;
    }
}

DrumRack::DrumRack(const DrumKit& kit) : _kit(kit) {
    for (int take = 0; take < kTakes; ++take) {
        const auto seed = [take](int drum) {
            // Every drum and take gets its own fixed seed, such as 1302 for drum 3, take 2, so the
            // takes differ from one another but are the same on every run.
            return static_cast<std::uint64_t>(1000 + 100 * drum + take);
        };
        _takes[0][take] = kick(_kit, seed(0));
        _takes[1][take] = snare(_kit, seed(1));
        _takes[2][take] = clap(_kit, seed(2));
        _takes[3][take] = cymbal(_kit, Part::Hat, seed(3));
        _takes[4][take] = cymbal(_kit, Part::OpenHat, seed(4));
        _takes[5][take] = cymbal(_kit, Part::Crash, seed(5));
    }
}

void DrumRack::play(const NoteEvent& hit, std::uint64_t choice, LoopBuffer& out) const {
    const int drum = slot(hit.part);
    if (drum < 0) {
        return;
    }
    // The remainder lets the caller pass any number as its choice.
    const std::vector<float>& take = _takes[drum][choice % kTakes];
    // Constant-power pan: the centre is 3 dB down on each side.
    const double angle = (std::clamp(hit.pan, -1.0, 1.0) + 1.0) * synth::kPi / 4.0;
    const auto left = static_cast<float>(hit.velocity * std::cos(angle));
    const auto right = static_cast<float>(hit.velocity * std::sin(angle));
    const std::size_t first = synth::samplesFor(hit.start);
    for (std::size_t i = 0; i < take.size(); ++i) {
        // A late hit can ring past the end of the loop, so out.add() receives positions beyond it.
        out.add(first + i, take[i] * left, take[i] * right);
    }
}

}  // namespace assetgen::music
