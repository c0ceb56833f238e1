#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "AssetFiles.h"
#include "SoundFiles.h"
#include "app/EffectList.h"
#include "app/SoundCatalogue.h"
#include "engine/AssetRegistry.h"
#include "engine/Clock.h"
#include "engine/SoundManager.h"
#include "sound/Effects.h"

// Levels as heard: a file's RMS times the mixer level the game plays it at. The master
// volume multiplies everything alike and is left out.
namespace {

using namespace soundfiles;

double amplitudeDb(double gain) {
    return 20.0 * std::log10(gain);
}

class SoundLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(pf::SoundManager::openAudio());
        assets = new pf::AssetRegistry(nullptr, 1.0f);
        assets->loadFolder(assetfiles::assetRoot() / "sounds");
    }
    static void TearDownTestSuite() {
        delete assets;
        assets = nullptr;
        pf::SoundManager::closeAudio();
    }

    /// Mixer level, 0..1, at which the game plays the effect `id` from its catalogue.
    static double effectLevel(std::string_view id) {
        pf::Clock clock{pf::Clock::Mode::Virtual};
        pf::SoundManager sound(*assets, clock);
        pf::SoundCatalogue::registerEffects(sound);
        const pf::SoundManager::Instance instance = sound.play(id);
        EXPECT_NE(instance, 0u) << id;
        return sound.mixerVolume(instance) / 128.0;
    }

    static const pf::effectlist::Effect& effect(std::string_view asset) {
        for (const pf::effectlist::Effect& e : pf::effectlist::kEffects) {
            if (asset == e.asset) {
                return e;
            }
        }
        throw std::runtime_error("no effect plays " + std::string(asset));
    }

    /// Music id -> RMS in dB at which the game plays the track (file RMS + catalogue volume).
    static const std::map<std::string, double>& musicPlaybackDb() {
        static const std::map<std::string, double> levels = [] {
            std::map<std::string, double> m;
            for (const auto& [id, volume] : pf::SoundCatalogue::musicVolumes()) {
                const std::string asset = pf::SoundCatalogue::musicAssets().at(id);
                m[id] = rmsDb(readOgg(soundPath(asset)).samples) + amplitudeDb(volume);
            }
            return m;
        }();
        return levels;
    }

    static inline pf::AssetRegistry* assets = nullptr;
};

// A catalogue volume is relative to the effect at the common effect level. Above 1 the
// mixer alone cannot give it, so what is heard is checked against the effect rendered at
// that level.
TEST_F(SoundLevels, AnEffectIsHeardAtItsCatalogueVolumeOverItsCommonLevelAndDoesNotClip) {
    const struct {
        const char* asset;
        assetgen::Pcm (*commonLevel)();
    } cases[] = {
        {"Collect 1-1 cut", assetgen::effects::collect},
        {"Heartbeat cut", assetgen::effects::heartbeat},
        {"Health Powerup", assetgen::effects::powerUp},
        {"Coin_002", assetgen::effects::coin},
        {"Cool Retro Jump", assetgen::effects::jump},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        const pf::effectlist::Effect& e = effect(c.asset);
        const Decoded file = readWav(soundPath(std::string(c.asset)));
        ASSERT_FALSE(file.samples.empty());
        const double heardDb = rmsDb(file.samples) + amplitudeDb(effectLevel(e.id));
        const double commonDb = rmsDb(c.commonLevel().samples);
        EXPECT_NEAR(heardDb - commonDb, amplitudeDb(e.volume), 0.2);
        EXPECT_LE(peak(file.samples), 0.95f) << "clips";
    }
}

// The heartbeat is the only cue of a running timer. A phone's speaker gives little below
// 300 Hz, so what counts is its energy from 300 Hz to 3 kHz, over the whole beat, against
// the loudest track as played.
TEST_F(SoundLevels, TheHeartbeatStandsWellAboveTheMusicOnASmallSpeaker) {
    const pf::effectlist::Effect& beat = effect("Heartbeat cut");
    const Decoded file = readWav(soundPath(std::string(beat.asset)));
    ASSERT_FALSE(file.samples.empty());
    const std::vector<double> spectrum = powerSpectrum(file.mono(), 4096);
    const double beatDb =
        toDb(bandPower(spectrum, file.rate, 300.0, 3000.0)) + amplitudeDb(effectLevel(beat.id));
    double loudestMusicDb = -1000.0;
    for (const auto& [id, db] : musicPlaybackDb()) {
        loudestMusicDb = std::max(loudestMusicDb, db);
    }
    EXPECT_GE(beatDb - loudestMusicDb, 6.0)
        << "heartbeat " << beatDb << " dB, loudest track " << loudestMusicDb << " dB";
    // It is still a heartbeat, not a click: headphones get a deep body as well.
    const double bodyDb = toDb(bandPower(spectrum, file.rate, 40.0, 150.0));
    const double knockDb = toDb(bandPower(spectrum, file.rate, 300.0, 3000.0));
    EXPECT_GT(bodyDb, knockDb - 10.0) << "the beat lost its body";
}

// A switch of track must not jump in loudness: every track, played at its catalogue volume,
// lies within 1 dB of the middle of the ten.
TEST_F(SoundLevels, EveryTrackPlaysAsLoudAsTheOthersWithin1dB) {
    const std::map<std::string, double>& levels = musicPlaybackDb();
    ASSERT_EQ(levels.size(), 10u);
    double quietest = 1000.0;
    double loudest = -1000.0;
    for (const auto& [id, db] : levels) {
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    const double middle = 0.5 * (quietest + loudest);
    for (const auto& [id, db] : levels) {
        EXPECT_NEAR(db, middle, 1.0) << id;
    }
}

}  // namespace
