/*
 * Runs the sound manager on SDL_mixer with the dummy audio driver and a virtual clock. The open
 * device and the loaded assets are shared by the whole suite, while each test gets a new manager
 * with the same three sounds registered. Tests move game time with advance and then compare the
 * volumes and playing states with worked-out values, some of them read straight from the mixer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SoundManager.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

class SoundManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Must be set before the audio is opened, when SDL picks its driver; the dummy one needs
        // no sound hardware.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(SoundManager::openAudio());
        assets = new AssetRegistry(nullptr, 1.0f);
        assets->loadFolder(fs::path(PINKFLIGHT_ASSET_ROOT) / "sounds");
    }
    static void TearDownTestSuite() {
        // The assets hold mixer chunks, so they are freed while the mixer is still open.
        delete assets;
        SoundManager::closeAudio();
    }
    void SetUp() override {
        sound = std::make_unique<SoundManager>(*assets, clock);
        sound->add("fly", SoundDef{"Wind Swoosh 01 cut", 0.9f, -1, SoundGroup::Effects, false});
        sound->add("coin", SoundDef{"Coin_002", 0.5f, 0, SoundGroup::Effects, false});
        sound->add("track", SoundDef{"Rosmelt", 0.6f, -1, SoundGroup::Music, true});
    }
    // The manager holds on to the shared assets and the fixture's clock, so it goes first.
    void TearDown() override { sound.reset(); }
    void advance(double ms) {
        // The update works from the clock's time, so the clock has to move before it.
        clock.advance(ms);
        sound->update();
    }

    static inline AssetRegistry* assets = nullptr;
    Clock clock{Clock::Mode::Virtual};
    std::unique_ptr<SoundManager> sound;
};

TEST_F(SoundManagerTest, AFadeLowersTheVolumeOnTheClockThenStops) {
    const auto fly = sound->play("fly");
    ASSERT_NE(fly, 0u);
    EXPECT_TRUE(sound->isPlaying("fly"));
    EXPECT_EQ(sound->mixerVolume(fly), 115);  // 0.9 of 128
    sound->fadeOut("fly", 400);
    advance(200);
    // Halfway through 400 ms the volume is 0.9 * 128 / 2 = 57.6.
    EXPECT_NEAR(sound->mixerVolume(fly), 58, 1);
    EXPECT_TRUE(sound->isFading("fly"));
    advance(201);
    EXPECT_FALSE(sound->isPlaying("fly"));
    // An instance that has ended reports -1, which differs from a silent one at 0.
    EXPECT_EQ(sound->mixerVolume(fly), -1);
}

// A file recorded `g` times louder plays at volume ÷ g, so that every volume, fade and
// change of volume is heard as asked, above 1 too, where the channel alone would cap it.
TEST_F(SoundManagerTest, AnEffectRecordedLouderPlaysAtItsVolumeOverTheRecordedGain) {
    sound->add("beat", SoundDef{"Heartbeat cut", 3.0f, 0, SoundGroup::Effects, false}, 3.0f);
    const auto beat = sound->play("beat");
    ASSERT_NE(beat, 0u);
    // 3.0 over the recorded gain of 3.0 is 1, the full 128; the 1.5 set below gives half of that,
    // 64.
    EXPECT_EQ(sound->mixerVolume(beat), 128);
    EXPECT_FLOAT_EQ(sound->volume("beat"), 3.0f) << "the volume is kept as registered";
    sound->setVolume("beat", 1.5f);
    EXPECT_EQ(sound->mixerVolume(beat), 64);
    sound->setVolume("beat", 3.0f);
    sound->fadeOut(beat, 400);
    advance(200);
    EXPECT_NEAR(sound->mixerVolume(beat), 64, 1);
    // Registered again without a recorded gain, the sound is capped at full scale as before.
    sound->add("beat", SoundDef{"Heartbeat cut", 0.5f, 0, SoundGroup::Effects, false});
    const auto plain = sound->play("beat");
    // The earlier gain must be gone: 0.5 * 128 is 64, whereas dividing by 3 again would give about
    // 21.
    EXPECT_EQ(sound->mixerVolume(plain), 64);
}

TEST_F(SoundManagerTest, StoppingAFadeKeepsTheSameInstancePlayingAtFullVolume) {
    const auto fly = sound->play("fly");
    sound->fadeOut(fly, 400);
    advance(300);
    sound->stopFade("fly");
    sound->setVolume("fly", 0.9f);
    // 800 ms have passed by now, twice the fade's length, so a fade still running would have ended
    // the sound.
    advance(500);
    EXPECT_TRUE(sound->isPlaying(fly));
    EXPECT_FALSE(sound->isFading("fly"));
    EXPECT_EQ(sound->mixerVolume(fly), 115);
}

TEST_F(SoundManagerTest, FadesStartedAfterQuietFramesStillRunTheirCourse) {
    // Between fades the update has nothing to follow; a later fade must still be seen,
    // whether the earlier one ran out or was called off.
    const auto fly = sound->play("fly");
    const auto track = sound->play("track");
    ASSERT_NE(fly, 0u);
    ASSERT_NE(track, 0u);
    sound->fadeOut(fly, 100);
    advance(101);
    EXPECT_FALSE(sound->isPlaying(fly));
    for (int i = 0; i < 45; ++i) {
        advance(16);  // quiet frames, across a sweep
    }
    EXPECT_TRUE(sound->isPlaying(track));
    sound->fadeOut(track, 400);
    advance(100);
    sound->stopFade("track");
    advance(100);
    // 0.6 * 128 = 76.8, rounded to 77. The new fade below starts from there and is at 38.4 after
    // half its time.
    EXPECT_EQ(sound->mixerVolume(track), 77);  // 0.6 of 128, back at full
    sound->fadeOut(track, 400);
    advance(200);
    EXPECT_NEAR(sound->mixerVolume(track), 38, 1);
    advance(201);
    EXPECT_FALSE(sound->isPlaying(track));
}

TEST_F(SoundManagerTest, MuteSilencesWithoutStoppingAndReachesTheMusic) {
    const auto track = sound->play("track");
    const auto fly = sound->play("fly");
    ASSERT_NE(track, 0u);
    sound->setMasterVolume(0.7f);
    // Passing -1 only asks for the volume. The music's volume has the master volume multiplied in,
    // 0.6 * 128 * 0.7 = 54 rounded, while effects get it through the mixer's master volume,
    // checked at the end as 90.
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.6 * 128 * 0.7)));
    sound->setMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_TRUE(sound->isPlaying(track));
    EXPECT_TRUE(sound->isPlaying(fly));
    sound->setMute(false);
    EXPECT_EQ(Mix_MasterVolume(-1), static_cast<int>(std::lround(0.7 * 128)));
}

TEST_F(SoundManagerTest, PausedSoundsResumeAndTransientOnesStopOnAScreenChange) {
    const auto track = sound->play("track");
    const auto fly = sound->play("fly");
    sound->pauseAll();
    EXPECT_TRUE(sound->pausedAll());
    // This counts paused channels. Music does not play on a channel, so only the effect is
    // counted.
    EXPECT_EQ(Mix_Paused(-1), 1);
    sound->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    sound->stopTransient();
    EXPECT_TRUE(sound->isPlaying(track));
    EXPECT_FALSE(sound->isPlaying(fly));
}

TEST_F(SoundManagerTest, UnknownSoundsAndMissingAssetsDoNotPlay) {
    // The warnings expected here are swallowed; the previous sink is put back so that later tests
    // log as usual.
    const auto previous = Log::setSink([](LogLevel, const std::string&) {});
    sound->add("ghost", SoundDef{"no such file", 1.0f, 0, SoundGroup::Effects, false});
    // An id of 0 means nothing was started, both for a name never registered and for one whose
    // asset is missing.
    EXPECT_EQ(sound->play("nothing"), 0u);
    EXPECT_EQ(sound->play("ghost"), 0u);
    Log::setSink(previous);
    EXPECT_FALSE(sound->isPlaying("ghost"));
}

/// The coin's length in ms at the mixer's format.
double coinMs(AssetRegistry& assets) {
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const Mix_Chunk* chunk = assets.effect("Coin_002");
    // Bytes divided by bytes per second: at 44100 Hz, two channels and 16 bits that is 176400 a
    // second, so 88200 bytes would last 500 ms.
    return chunk->alen * 1000.0 / (freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
}

// The mixer plays in real time while this clock stands still between advances: only the
// game's time decides.
TEST_F(SoundManagerTest, OnAVirtualClockAnEffectHoldsItsChannelForItsLengthInGameTime) {
    const double ms = coinMs(*assets);
    // The checks below fall 10 ms before and 10 ms after the end, so the effect has to be longer
    // than that window.
    ASSERT_GT(ms, 20.0);
    const auto coin = sound->play("coin");
    ASSERT_NE(coin, 0u);
    advance(ms - 10.0);
    EXPECT_TRUE(sound->isPlaying(coin));
    advance(20.0);
    EXPECT_FALSE(sound->isPlaying(coin));

    std::vector<std::string> warnings;
    const auto previous =
        Log::setSink([&warnings](LogLevel, const std::string& line) { warnings.push_back(line); });
    // Passing -1 asks for the number of channels without changing it. The first coin has ended, so
    // every channel is free and the loop fills them all; the play after it finds none.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) {
        EXPECT_NE(sound->play("coin"), 0u) << i;
    }
    EXPECT_EQ(sound->play("coin"), 0u);
    // All the coins started at the same game time, so this one step ends them and frees their
    // channels.
    advance(ms + 1.0);
    const auto again = sound->play("coin");
    Log::setSink(previous);
    EXPECT_NE(again, 0u);
    // Exactly one line: the plays that succeeded logged nothing.
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Sound \"coin\" did not play: No free channels available"});
}

TEST_F(SoundManagerTest, OnAVirtualClockAPauseDoesNotUseUpAnEffectsLength) {
    const double ms = coinMs(*assets);
    const auto coin = sound->play("coin");
    advance(ms / 2.0);
    sound->pauseAll();
    advance(ms * 10.0);
    const auto startedPaused = sound->play("coin");
    EXPECT_TRUE(sound->isPlaying(coin));
    sound->resumeAll();
    // The pause of ten lengths does not count: the first coin has now played ms - 5, and the next
    // 10 ms take it to ms + 5.
    advance(ms / 2.0 - 5.0);
    EXPECT_TRUE(sound->isPlaying(coin));
    advance(10.0);
    EXPECT_FALSE(sound->isPlaying(coin));
    // The coin started during the pause counts from the resume, so it has played only ms / 2 + 5;
    // the last step brings it to ms + 5, past its end.
    EXPECT_TRUE(sound->isPlaying(startedPaused));
    advance(ms / 2.0);
    EXPECT_FALSE(sound->isPlaying(startedPaused));
}

}  // namespace
}  // namespace pf
