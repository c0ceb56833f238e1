#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Manifest.h"

// Readers and level measures for the generated sounds, written independently of the
// generator so the tests judge the files as the game will play them.
namespace soundfiles {

struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    std::map<std::string, std::string> comments;
    [[nodiscard]] double seconds() const {
        return channels ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
    /// The channels averaged into one.
    [[nodiscard]] std::vector<float> mono() const;
};

std::filesystem::path soundPath(const assetgen::SoundAssetDef& def);
/// The file of the effect or track called `asset` in the manifest; throws when there is none.
std::filesystem::path soundPath(const std::string& asset);

/// 16-bit PCM WAV, read by hand so the test does not trust the writer's own code.
Decoded readWav(const std::filesystem::path& path);
Decoded readOgg(const std::filesystem::path& path);

float peak(const std::vector<float>& samples);
/// Root mean square of all samples, in dB relative to full scale.
double rmsDb(const std::vector<float>& samples);
double toDb(double power);

/// Power spectrum averaged over Blackman-Harris windowed frames of `size` (a power of two)
/// samples, a quarter frame apart; bin k is at k × rate / size Hz. Each bin is a mean-square level,
/// so the bins of a band add up to the band's share of the RMS power.
std::vector<double> powerSpectrum(const std::vector<float>& mono, std::size_t size);
/// Power between `lowHz` and `highHz` of a spectrum from powerSpectrum.
double bandPower(const std::vector<double>& spectrum, int rate, double lowHz, double highHz);

}  // namespace soundfiles
