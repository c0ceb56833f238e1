/*
 * Decodes the generated WAV and OGG files into interleaved floats and measures their level. A test
 * takes a path from soundPath, passes it to the matching reader, and hands the samples to peak or
 * rmsDb, or averages them with mono and sends them through powerSpectrum, bandPower and toDb. A
 * file that cannot be opened, or does not start as a WAV should, comes back as a default Decoded,
 * so a channel count of zero tells callers that reading failed. Nothing is kept between calls.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "AssetFiles.h"

namespace soundfiles {

namespace fs = std::filesystem;

namespace {

// Forward transform in place, without scaling. The length must be a power of two, because both the
// index reversal and the doubling of len rely on halving it evenly.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // j counts upwards with its bits mirrored: for n = 8 it takes 4, 2, 6, 1, 5, 3, 7 while i goes
    // from 1 to 7. Swapping only when i < j moves each pair once; a second swap would undo the
    // first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins neighbouring transforms of len / 2 into transforms of len, with wk stepping
    // through the powers of the root w. Both inputs are read into u and v before either slot is
    // overwritten.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

}  // namespace

std::vector<float> Decoded::mono() const {
    // Zero channels gives an empty result instead of a division by zero. Samples beyond the last
    // whole frame are dropped.
    std::vector<float> out(channels ? samples.size() / channels : 0);
    for (std::size_t f = 0; f < out.size(); ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += samples[f * channels + c];
        }
        out[f] = sum / static_cast<float>(channels);
    }
    return out;
}

fs::path soundPath(const assetgen::SoundAssetDef& def) {
    // The music flag alone picks the extension, so the same flag tells a caller whether readOgg or
    // readWav fits the path.
    return assetfiles::assetRoot() / "sounds" / (def.asset + (def.music ? ".ogg" : ".wav"));
}

fs::path soundPath(const std::string& asset) {
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        if (def.asset == asset) {
            return soundPath(def);
        }
    }
    throw std::runtime_error("no sound " + asset + " in the manifest");
}

Decoded readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded d;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return d;
    }
    // Copying the bytes avoids reading an integer through a pointer that may not be aligned for
    // it.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    int bits = 0;
    // Every chunk is a four-byte name, a four-byte body size and the body, so fields of the body
    // start at at + 8. Chunks with other names are stepped over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (u16(at + 8) != 1) {
                return d;  // not PCM
            }
            d.channels = u16(at + 10);
            d.rate = static_cast<int>(u32(at + 12));
            // This also requires the format chunk to come before the data, since bits is zero
            // until then. Any other depth leaves samples empty although channels and rate are set.
            bits = u16(at + 22);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16) {
            // A size larger than the file is cut to the bytes that remain after the chunk header.
            const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            d.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                std::int16_t s;
                std::memcpy(&s, bytes.data() + at + 8 + 2 * i, 2);
                // Maps -32768 to exactly -1 and 32767 to just under 1.
                d.samples[i] = s / 32768.0f;
            }
        }
        // Chunk bodies are padded to an even length and the size field leaves the pad out: a body
        // of 5 bytes moves at by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return d;
}

Decoded readOgg(const fs::path& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) != 0) {
        return d;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels = info->channels;
    if (const vorbis_comment* vc = ov_comment(&vf, -1)) {
        for (int i = 0; i < vc->comments; ++i) {
            // The stored length bounds the text, and the split is at the first equals sign, so a
            // value may contain more of them. A repeated key keeps its last value.
            const std::string c(vc->user_comments[i], vc->comment_lengths[i]);
            const auto eq = c.find('=');
            if (eq != std::string::npos) {
                d.comments[c.substr(0, eq)] = c.substr(eq + 1);
            }
        }
    }
    float** pcm = nullptr;
    int section = 0;
    long frames;
    // The decoder hands out one array per channel, valid only until the next read, so the frames
    // are interleaved into samples at once. Zero marks the end; a negative error code also stops
    // the loop.
    while ((frames = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        for (long f = 0; f < frames; ++f) {
            for (int ch = 0; ch < d.channels; ++ch) {
                d.samples.push_back(pcm[ch][f]);
            }
        }
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&vf);
    return d;
}

float peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

double toDb(double power) {
    // The floor turns silence into -300 dB rather than minus infinity. The factor is 10 because
    // the input is a power: amplitude 0.5 has power 0.25, about -6 dB.
    return 10.0 * std::log10(std::max(power, 1e-30));
}

double rmsDb(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return toDb(samples.empty() ? 0.0 : sum / static_cast<double>(samples.size()));
}

std::vector<double> powerSpectrum(const std::vector<float>& mono, std::size_t size) {
    std::vector<double> window(size);
    double windowPower = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        // Blackman-Harris: its side lobes lie 92 dB down, so a strong harmonic does not
        // leak over the weak components between harmonics.
        const double x = 2.0 * std::numbers::pi * i / size;
        window[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2.0 * x) -
                    0.01168 * std::cos(3.0 * x);
        windowPower += window[i] * window[i];
    }
    // A sound shorter than a frame is measured padded with silence, scaled back to its length.
    std::vector<float> x = mono;
    // Taken before the padding, since the final scaling needs the real length.
    const std::size_t length = x.size();
    if (x.size() < size) {
        x.resize(size, 0.0f);
    }
    std::vector<double> power(size / 2 + 1, 0.0);
    std::size_t frames = 0;
    std::vector<std::complex<double>> bins(size);
    // At size 4096 the step is 1024, so 10240 samples give 7 frames, the last starting at 6144. A
    // tail shorter than one step is not measured.
    for (std::size_t start = 0; start + size <= x.size(); start += size / 4, ++frames) {
        for (std::size_t i = 0; i < size; ++i) {
            bins[i] = x[start + i] * window[i];
        }
        fft(bins);
        for (std::size_t k = 0; k <= size / 2; ++k) {
            // Both halves of the spectrum, normalised so that the bins sum to the mean square.
            const double two = (k == 0 || k == size / 2) ? 1.0 : 2.0;
            // The unscaled transform multiplies energy by size and the window by windowPower;
            // dividing by both leaves a mean square.
            power[k] += two * std::norm(bins[k]) / (windowPower * size);
        }
    }
    // A sound of 1024 samples in a frame of 4096 is scaled up by 4.
    const double padding = length < size ? static_cast<double>(size) / length : 1.0;
    for (double& p : power) {
        p *= padding / static_cast<double>(frames);
    }
    return power;
}

double bandPower(const std::vector<double>& spectrum, int rate, double lowHz, double highHz) {
    // The spectrum holds size / 2 + 1 bins, so this recovers size: 2049 bins mean 4096 samples,
    // about 10.8 Hz per bin at 44100 Hz.
    const double binHz = static_cast<double>(rate) / (2.0 * (spectrum.size() - 1));
    double sum = 0.0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double hz = k * binHz;
        // The upper edge is excluded so that adjoining bands never count a bin twice.
        if (hz >= lowHz && hz < highHz) {
            sum += spectrum[k];
        }
    }
    return sum;
}

}  // namespace soundfiles
