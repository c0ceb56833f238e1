/*
 * Checks the sound files named in the manifest, as files on disk. Effects are held to limits on
 * rate, length, peak and quiet ends, while tracks must carry loop tags that span the whole file
 * and must join end to start. These checks use the readers in soundfiles; the last test loads the
 * same files through SDL_mixer instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Manifest.h"
#include "SoundFiles.h"

namespace {

namespace fs = std::filesystem;

using soundfiles::Decoded;
using soundfiles::readOgg;
using soundfiles::readWav;
using soundfiles::soundPath;

/// Largest step between neighbouring frames of one channel, compared over the loop seam.
float seamJump(const Decoded& d) {
    // Needs at least one channel and one whole frame, because frames - 1 would wrap around on an
    // empty sound. In stereo with 4 frames, samples 6 and 7 are compared with 0 and 1.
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
        const float p = soundfiles::peak(d.samples);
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
        // Stops the test here, since the frame count below divides by the channel count.
        ASSERT_GT(d.channels, 0) << "not an OGG Vorbis file";
        EXPECT_GE(d.seconds(), 30.0);
        EXPECT_LE(d.seconds(), 90.0);
        EXPECT_EQ(d.comments.count("LOOPSTART"), 1u);
        // Stops the test when the tag is missing, because at() would throw on it.
        ASSERT_EQ(d.comments.count("LOOPLENGTH"), 1u);
        EXPECT_EQ(d.comments.at("LOOPSTART"), "0");
        // The tag counts frames, not single samples: 30 seconds of stereo at 44100 Hz is 1323000
        // frames but 2646000 floats.
        EXPECT_EQ(std::stoll(d.comments.at("LOOPLENGTH")),
                  static_cast<long long>(d.samples.size() / d.channels));
        EXPECT_GT(soundfiles::peak(d.samples), 0.2f) << "too quiet";
        // Lossy coding moves samples a little, but the end must join the start.
        EXPECT_LT(seamJump(d), 0.1f) << "the loop clicks";
    }
    // Without this count the test would pass on a manifest that lists no music.
    EXPECT_EQ(tracks, 10);
}

TEST(SoundSet, TheLoopingWindJoinsItsEndToItsStart) {
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        if (def.asset == "Wind Swoosh 01 cut") {
            const Decoded d = readWav(soundPath(def));
            ASSERT_GT(d.samples.size(), 0u);
            // Its ends are not silent like a one-shot's: what counts is the join.
            EXPECT_LT(seamJump(d), 0.05f);
            // Leaving on the match means the failure below is reached only when no entry has this
            // name.
            return;
        }
    }
    FAIL() << "the wind sound is not in the manifest";
}

// The game loads every file through SDL_mixer; each must decode there too.
TEST(SoundSet, SdlMixerDecodesEveryFile) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The mixer must be open before anything is loaded, as Mix_LoadWAV converts each effect to the
    // opened output format.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_OGG);
    for (const assetgen::SoundAssetDef& def : assetgen::manifest().sounds) {
        const fs::path path = soundPath(def);
        if (def.music) {
            Mix_Music* music = Mix_LoadMUS(path.string().c_str());
            // A failed load is recorded without leaving the test, so the remaining files are still
            // tried and the shutdown below still runs.
            EXPECT_NE(music, nullptr) << def.asset << ": " << Mix_GetError();
            if (music) {
                Mix_FreeMusic(music);
            }
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
            EXPECT_NE(chunk, nullptr) << def.asset << ": " << Mix_GetError();
            if (chunk) {
                // alen is the decoded length in bytes, so a file that loads but holds no sound
                // fails too.
                EXPECT_GT(chunk->alen, 0u) << def.asset;
                Mix_FreeChunk(chunk);
            }
        }
    }
    // Shuts down in the reverse order of the setup, after every chunk and track has been freed.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

}  // namespace
