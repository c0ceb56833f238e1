#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Manifest.h"
#include "SoundFiles.h"
#include "sound/DrumRack.h"
#include "sound/LoopBuffer.h"
#include "sound/Music.h"
#include "sound/SongBook.h"
#include "sound/Synth.h"

// Ten tracks that each go their own way: their loudness over the loop follows a shape of its
// own, and each has a kick of its own.
namespace {

using namespace soundfiles;

struct Track {
    std::string asset;
    std::vector<float> mono;
};

const std::vector<Track>& tracks() {
    static const std::vector<Track> all = [] {
        std::vector<Track> t;
        for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
            if (def.music) {
                t.push_back({def.asset, readOgg(soundPath(def)).mono()});
            }
        }
        return t;
    }();
    return all;
}

/// The loop cut into this many equal windows, about half a bar each.
constexpr int kWindows = 32;
/// Bass and kick; the lead, chords and snare; hats and noise.
constexpr int kBands = 3;

/// One-pole low-pass run over the loop twice, so its start already has the end's state.
std::vector<float> lowPass(const std::vector<float>& in, double hz) {
    const double a = std::exp(-assetgen::synth::kTwoPi * hz / assetgen::synth::kSampleRate);
    std::vector<float> out(in.size());
    double y = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            y = a * y + (1.0 - a) * in[i];
            out[i] = static_cast<float>(y);
        }
    }
    return out;
}

/// Level of each window in each band, in dB against the band's mean power over the loop and
/// floored at -30 dB: which voices play where, whatever the track's tempo and length.
std::vector<double> envelope(const std::vector<float>& mono) {
    const std::vector<float> low = lowPass(mono, 150.0);
    const std::vector<float> belowHigh = lowPass(mono, 4000.0);
    std::vector<double> power(kBands * kWindows, 0.0);
    const std::size_t n = mono.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double band[kBands] = {low[i], belowHigh[i] - low[i], mono[i] - belowHigh[i]};
        const std::size_t w = i * kWindows / n;
        for (int b = 0; b < kBands; ++b) {
            power[b * kWindows + w] += band[b] * band[b];
        }
    }
    std::vector<double> db(power.size());
    for (int b = 0; b < kBands; ++b) {
        double mean = 0.0;
        for (int w = 0; w < kWindows; ++w) {
            mean += power[b * kWindows + w] / kWindows;
        }
        for (int w = 0; w < kWindows; ++w) {
            const double p = std::max(power[b * kWindows + w], 1e-30);
            db[b * kWindows + w] = std::max(-30.0, 10.0 * std::log10(p / mean));
        }
    }
    return db;
}

/// RMS difference in dB of two envelopes, at the rotation that brings them closest: a loop
/// started at another bar is still the same arrangement.
double shapeDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double best = 1e9;
    for (int shift = 0; shift < kWindows; ++shift) {
        double sum = 0.0;
        for (int band = 0; band < kBands; ++band) {
            for (int w = 0; w < kWindows; ++w) {
                const double d =
                    a[band * kWindows + w] - b[band * kWindows + (w + shift) % kWindows];
                sum += d * d;
            }
        }
        best = std::min(best, std::sqrt(sum / (kBands * kWindows)));
    }
    return best;
}

TEST(Arrangement, NoTwoTracksShareTheShapeOfTheirLoudnessOverTheLoop) {
    const std::vector<Track>& all = tracks();
    ASSERT_EQ(all.size(), 10u);
    std::vector<std::vector<double>> shapes;
    for (const Track& t : all) {
        ASSERT_FALSE(t.mono.empty()) << t.asset;
        shapes.push_back(envelope(t.mono));
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const double d = shapeDistance(shapes[i], shapes[j]);
            // Ten tracks on one form but each with its own tune, voices and kit lie 1 to
            // 1.9 dB apart.
            EXPECT_GT(d, 2.2) << all[i].asset << " and " << all[j].asset << " rise and fall alike";
        }
    }
}

/// What sets a kick apart by ear.
struct KickSound {
    double pitchHz;  ///< strongest frequency of the body
    double decay;    ///< seconds until it is 20 dB under its peak
    double clickDb;  ///< the attack's high frequencies against the kick's whole power
};

double powerAt(const std::vector<float>& s, std::size_t from, std::size_t to, double hz) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double a = assetgen::synth::kTwoPi * hz * static_cast<double>(i - from) /
                         assetgen::synth::kSampleRate;
        re += s[i] * std::cos(a);
        im += s[i] * std::sin(a);
    }
    return (re * re + im * im) / static_cast<double>(to - from);
}

KickSound measureKick(const assetgen::music::DrumKit& kit) {
    const assetgen::music::DrumRack rack(kit);
    assetgen::music::LoopBuffer out(assetgen::synth::samplesFor(2.0));
    assetgen::music::NoteEvent hit;
    hit.part = assetgen::music::Part::Kick;
    rack.play(hit, 0, out);
    const assetgen::Pcm pcm = out.toPcm(-1.0);
    std::vector<float> s(pcm.samples.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = pcm.samples[2 * i];
    }
    KickSound k{};
    double best = -1.0;
    const std::size_t body = assetgen::synth::samplesFor(0.25);
    for (double hz = 20.0; hz <= 400.0; hz += 1.0) {
        if (const double p = powerAt(s, 0, body, hz); p > best) {
            best = p;
            k.pitchHz = hz;
        }
    }
    // Envelope in 5 ms blocks.
    const std::size_t block = assetgen::synth::samplesFor(0.005);
    std::vector<double> blocks;
    double whole = 0.0;
    for (std::size_t b = 0; b + block <= s.size(); b += block) {
        double e = 0.0;
        for (std::size_t i = b; i < b + block; ++i) {
            e += static_cast<double>(s[i]) * s[i];
        }
        blocks.push_back(e);
        whole += e;
    }
    const auto loudest = std::max_element(blocks.begin(), blocks.end());
    const auto quiet =
        std::find_if(loudest, blocks.end(), [&](double e) { return e < *loudest / 100.0; });
    k.decay = static_cast<double>(quiet - blocks.begin()) * 0.005;
    // The click is what the attack has of high frequencies: the sample-to-sample steps of
    // its first 10 ms, which a low body barely moves, against the whole kick.
    const std::size_t attack = assetgen::synth::samplesFor(0.01);
    double steps = 0.0;
    for (std::size_t i = 1; i < attack; ++i) {
        const double d = static_cast<double>(s[i]) - s[i - 1];
        steps += d * d;
    }
    k.clickDb = 10.0 * std::log10(std::max(steps, 1e-30) / whole);
    return k;
}

TEST(Arrangement, EveryTrackHasAKickOfItsOwn) {
    std::vector<KickSound> kicks;
    for (int i = 0; i < assetgen::kMusicTrackCount; ++i) {
        kicks.push_back(measureKick(assetgen::music::songStyle(i).drums));
    }
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        for (std::size_t j = i + 1; j < kicks.size(); ++j) {
            const KickSound& a = kicks[i];
            const KickSound& b = kicks[j];
            const bool pitch =
                std::max(a.pitchHz, b.pitchHz) > 1.12 * std::min(a.pitchHz, b.pitchHz);
            const bool decay = std::max(a.decay, b.decay) > 1.3 * std::min(a.decay, b.decay);
            const bool click = std::fabs(a.clickDb - b.clickDb) > 6.0;
            EXPECT_TRUE(pitch || decay || click)
                << "tracks " << i << " and " << j << " kick alike: " << a.pitchHz << " and "
                << b.pitchHz << " Hz, " << a.decay << " and " << b.decay << " s, click "
                << a.clickDb << " and " << b.clickDb << " dB";
        }
    }
}

}  // namespace
