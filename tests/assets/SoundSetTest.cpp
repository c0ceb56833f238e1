#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "AssetFiles.h"
#include "Manifest.h"

namespace {

namespace fs = std::filesystem;

fs::path soundPath(const assetgen::SoundAssetDef& def) {
    return assetfiles::assetRoot() / "sounds" / (def.asset + (def.music ? ".ogg" : ".wav"));
}

struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    std::map<std::string, std::string> comments;
    [[nodiscard]] double seconds() const {
        return channels ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
};

/// 16-bit PCM WAV, read by hand so the test does not trust the writer's own code.
Decoded readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded d;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return d;
    }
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
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (u16(at + 8) != 1) {
                return d;  // not PCM
            }
            d.channels = u16(at + 10);
            d.rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16) {
            const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            d.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                std::int16_t s;
                std::memcpy(&s, bytes.data() + at + 8 + 2 * i, 2);
                d.samples[i] = s / 32768.0f;
            }
        }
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
    while ((frames = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        for (long f = 0; f < frames; ++f) {
            for (int ch = 0; ch < d.channels; ++ch) {
                d.samples.push_back(pcm[ch][f]);
            }
        }
    }
    ov_clear(&vf);
    return d;
}

float peak(const Decoded& d) {
    float p = 0.0f;
    for (float s : d.samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

/// Largest step between neighbouring frames of one channel, compared over the loop seam.
float seamJump(const Decoded& d) {
    const std::size_t frames = d.samples.size() / d.channels;
    float jump = 0.0f;
    for (int ch = 0; ch < d.channels; ++ch) {
        const float last = d.samples[(frames - 1) * d.channels + ch];
        const float first = d.samples[ch];
        jump = std::max(jump, std::fabs(first - last));
    }
    return jump;
}

TEST(SoundSet, EveryEffectIsAShortCleanLoudEnoughWav) {
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        if (def.music) {
            continue;
        }
        SCOPED_TRACE(def.asset);
        const Decoded d = readWav(soundPath(def));
        ASSERT_GT(d.channels, 0) << "not a 16-bit PCM WAV";
        EXPECT_EQ(d.rate, 44100);
        EXPECT_GT(d.seconds(), 0.05);
        EXPECT_LT(d.seconds(), 6.0);
        const float p = peak(d);
        EXPECT_GT(p, 0.35f) << "too quiet";  // about -9 dBFS
        EXPECT_LE(p, 0.95f) << "no headroom";
        // No click where the sound starts or stops.
        EXPECT_LT(std::fabs(d.samples.front()), 0.02f);
        EXPECT_LT(std::fabs(d.samples.back()), 0.02f);
    }
}

TEST(SoundSet, EveryTrackIsALoopOfHalfAMinuteToAMinuteAndAHalf) {
    int tracks = 0;
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        if (!def.music) {
            continue;
        }
        SCOPED_TRACE(def.asset);
        ++tracks;
        const Decoded d = readOgg(soundPath(def));
        ASSERT_GT(d.channels, 0) << "not an OGG Vorbis file";
        EXPECT_GE(d.seconds(), 30.0);
        EXPECT_LE(d.seconds(), 90.0);
        EXPECT_EQ(d.comments.count("LOOPSTART"), 1u);
        ASSERT_EQ(d.comments.count("LOOPLENGTH"), 1u);
        EXPECT_EQ(d.comments.at("LOOPSTART"), "0");
        EXPECT_EQ(std::stoll(d.comments.at("LOOPLENGTH")),
                  static_cast<long long>(d.samples.size() / d.channels));
        EXPECT_GT(peak(d), 0.2f) << "too quiet";
        // Lossy coding moves samples a little, but the end must join the start.
        EXPECT_LT(seamJump(d), 0.1f) << "the loop clicks";
    }
    EXPECT_EQ(tracks, 10);
}

TEST(SoundSet, TheLoopingWindJoinsItsEndToItsStart) {
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        if (def.asset == "Wind Swoosh 01 cut") {
            const Decoded d = readWav(soundPath(def));
            ASSERT_GT(d.samples.size(), 0u);
            // Its ends are not silent like a one-shot's: what counts is the join.
            EXPECT_LT(seamJump(d), 0.05f);
            return;
        }
    }
    FAIL() << "the wind sound is not in the manifest";
}

// The game loads every file through SDL_mixer; each must decode there too.
TEST(SoundSet, SdlMixerDecodesEveryFile) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_OGG);
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        const fs::path path = soundPath(def);
        if (def.music) {
            Mix_Music* music = Mix_LoadMUS(path.string().c_str());
            EXPECT_NE(music, nullptr) << def.asset << ": " << Mix_GetError();
            if (music) {
                Mix_FreeMusic(music);
            }
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
            EXPECT_NE(chunk, nullptr) << def.asset << ": " << Mix_GetError();
            if (chunk) {
                EXPECT_GT(chunk->alen, 0u) << def.asset;
                Mix_FreeChunk(chunk);
            }
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

}  // namespace
