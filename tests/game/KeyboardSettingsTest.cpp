/*
 * Plays the game with keys, alone and together with a finger, and works the settings panel by
 * dragging and by keyboard. Results are read from the game's JSON dump, from the sound manager and
 * from the store file on disk, so a setting is checked where it is shown, where it acts and where
 * it is kept. The panel tests build on the keyboard fixture and must open the panel before they
 * touch its sliders. The last test carries the comfort settings into a run and watches what a hit
 * does.
 */
#include <cmath>
#include <fstream>
#include <string>

#include "GameFixture.h"
#include "engine/Engine.h"
#include "engine/GameKey.h"
#include "engine/SoundManager.h"
#include "progress/DeviceSettings.h"
#include "run/HitSequence.h"
#include "ui/Popup.h"
#include "ui/SettingsPopup.h"

namespace pf::test {
namespace {

using nlohmann::json;

/// The whole game played from the keyboard, and the settings panel.
class KeyboardSettingsTest : public GameFixture {
  protected:
    // A frame runs after the press and another after the release, so the game gets to act on each
    // of them separately.
    void key(GameKey k) {
        harness->key(k, true);
        harness->frames(1);
        harness->key(k, false);
        harness->frames(1);
    }
    // Each call takes a new dump, so the values belong to the present frame; a kept copy does not
    // follow the run.
    json run() { return dump()["stateData"]; }
    /// Play from the home screen, through the run's prompt to a flying hero held by Space.
    void launchWithSpace() {
        key(GameKey::Enter);
        harness->ms(1500);  // the run fades in and shows its prompt
        ASSERT_EQ(run()["phase"], "waiting");
        // Space is left down on purpose. A test that wants the hero to drop has to send the
        // release itself.
        harness->key(GameKey::Space, true);
        harness->frames(2);
    }
    // Reads the file anew on each call, so it shows what has really been written. With exceptions
    // turned off, a missing or broken file gives a discarded value and not a throw from the
    // parser.
    json storedFile() {
        std::ifstream in(storeFile());
        return json::parse(in, nullptr, false);
    }
    SoundManager& sound() { return harness->engine().sound(); }
};

TEST_F(KeyboardSettingsTest, EnterPlaysSpaceFliesPPausesAndEnterResumes) {
    start();
    launchWithSpace();
    EXPECT_EQ(run()["phase"], "flying");
    harness->frames(20);
    // Vertical speed counts downwards, so a climbing hero has a negative vy.
    EXPECT_LT(run()["hero"]["vy"].get<double>(), 0.0) << "held: the hero climbs";
    harness->key(GameKey::Space, false);
    harness->frames(20);
    EXPECT_GT(run()["hero"]["vy"].get<double>(), 0.0) << "let go: the hero drops";

    key(GameKey::P);
    harness->ms(500);
    EXPECT_EQ(dump()["gamePausedPopup"]["mode"], "paused");
    EXPECT_FALSE(dump()["playing"].get<bool>());
    key(GameKey::Enter);
    harness->ms(600);
    EXPECT_TRUE(dump()["playing"].get<bool>());
    // A new run would be waiting at its prompt; flying shows that the same flight went on.
    EXPECT_EQ(run()["phase"], "flying");
}

// The holds overlap one after another: Space with the finger, the finger alone, the finger with
// Up, Up alone, then nothing. The lift may end only at the last step, so losing one source must
// not cancel another.
TEST_F(KeyboardSettingsTest, AKeyAndAFingerTogetherLiftUntilBothLetGo) {
    start();
    launchWithSpace();
    const Point at = centreOf("hider");
    harness->press(at.x, at.y);  // a finger as well
    harness->frames(2);
    harness->key(GameKey::Space, false);
    // These 15 frames are the same wait that shows the drop at the end of the test, long enough
    // for a lost hold to be noticed.
    harness->frames(15);
    EXPECT_LT(run()["hero"]["vy"].get<double>(), 0.0) << "the finger still holds";
    // Up goes down before the finger lifts, so there is no moment without a hold.
    harness->key(GameKey::Up, true);
    harness->frames(1);
    harness->release();
    harness->frames(15);
    EXPECT_LT(run()["hero"]["vy"].get<double>(), 0.0) << "the Up arrow still holds";
    harness->key(GameKey::Up, false);
    harness->frames(15);
    EXPECT_GT(run()["hero"]["vy"].get<double>(), 0.0);
    EXPECT_EQ(run()["keyHolding"], false);
}

TEST_F(KeyboardSettingsTest, EnterAnswersTheMessagePopupAndKeysDoNothingUnderIt) {
    start();
    tapOn("progressArea");  // the daily caption's message
    harness->ms(400);
    ASSERT_EQ(dump()["popupsOnStage"], json::array({"popup"}));
    key(GameKey::Space);
    key(GameKey::P);
    EXPECT_EQ(dump()["state"], "HomePageState");
    // On the bare home screen Enter starts a run, so the popup has to use up the key before the
    // screen can get it.
    key(GameKey::Enter);
    harness->ms(500);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    EXPECT_EQ(dump()["state"], "HomePageState") << "Enter closed the popup, it did not play";
}

TEST_F(KeyboardSettingsTest, KeysInAScriptAreRecordedAndPlayedLikeTouches) {
    std::string error;
    std::vector<ScriptEvent> events;
    ASSERT_TRUE(ScriptEvent::parseAll("5 key enter down\n6 key enter up\n", events, error));
    start();
    // The events are fed in by hand, one per frame, and the numbers that open the script's lines
    // play no part here.
    for (const ScriptEvent& e : events) {
        harness->key(e.key, e.pressed);
        harness->frames(1);
    }
    harness->ms(1000);
    EXPECT_EQ(dump()["state"], "GameplayState");
}

/// A settings panel opened from the home screen's button.
class SettingsPanelTest : public KeyboardSettingsTest {
  protected:
    void openSettings() {
        tapOn("settingsBtn");
        harness->ms(450);
        ASSERT_EQ(dump()["popupsOnStage"], json::array({"settingsPopup"}));
    }
    json panel() { return dump()["settingsPopup"]; }
    /// Drags the slider named `name` to `percent` of its track and lets go.
    void dragTo(const std::string& name, float percent) {
        DisplayObject* hit = find(harness->engine().stage(), name);
        ASSERT_NE(hit, nullptr) << name;
        const Rect r = hit->localBounds();
        // The touch area is wider than the track by this much on each side. With 40 points to
        // spare, reach is 20 and 0 percent lies 20 points in from the area's left edge.
        const float reach = (r.w - SettingsPopup::TRACK_WIDTH) / 2.0f;
        // The press lands in the middle and the move then goes to the target. For 50 percent the
        // two are the same point. Converting from local to global points keeps the drag right at
        // whatever scale the panel is drawn.
        const Point from = hit->localToGlobal({r.w / 2.0f, r.h / 2.0f});
        const Point to =
            hit->localToGlobal({reach + SettingsPopup::TRACK_WIDTH * percent / 100.0f, r.h / 2.0f});
        harness->press(from.x, from.y);
        harness->frames(1);
        harness->move(to.x, to.y);
        harness->frames(1);
        harness->release();
        harness->frames(1);
    }
};

TEST_F(SettingsPanelTest, TheMusicSliderScalesTheMusicAndOnlyTheMusic) {
    start();
    const int full = dump()["sound"]["musicMixerVolume"];
    // A silent baseline would let every share below pass, as any part of 0 is 0.
    ASSERT_GT(full, 0);
    openSettings();
    struct Case {
        float percent;
        double share;
    };
    // Full volume comes last, after silence, to show that the music can be brought back from 0.
    for (const Case c : {Case{50.0f, 0.5}, Case{0.0f, 0.0}, Case{100.0f, 1.0}}) {
        SCOPED_TRACE(c.percent);
        dragTo("musicSlider", c.percent);
        const json d = dump();
        EXPECT_EQ(d["settingsPopup"]["rows"]["music"], static_cast<int>(c.percent));
        // The mixer works in whole numbers, so half of an odd volume cannot be met exactly: half
        // of 45 is 22.5, which a margin of 1 allows for.
        EXPECT_NEAR(d["sound"]["musicMixerVolume"].get<double>(), full * c.share, 1.0);
        EXPECT_FLOAT_EQ(d["sound"]["effectsLevel"].get<float>(), 1.0f);
        EXPECT_EQ(storedFile()["musicVolume"], static_cast<int>(c.percent));
    }
}

TEST_F(SettingsPanelTest, TheEffectsSliderScalesAnEffectPlayedAfterIt) {
    start();
    SoundManager::Instance before = sound().play("btnClick");
    // This instance is played and measured before the slider moves, which gives the full level to
    // compare the second one with.
    const int full = sound().mixerVolume(before);
    openSettings();
    dragTo("effectsSlider", 50.0f);
    const SoundManager::Instance after = sound().play("btnClick");
    EXPECT_NEAR(sound().mixerVolume(after), full * 0.5, 1.0);
    EXPECT_EQ(storedFile()["effectsVolume"], 50);
    EXPECT_FLOAT_EQ(dump()["sound"]["musicLevel"].get<float>(), 1.0f);
}

TEST_F(SettingsPanelTest, TheKeyboardMovesTheSlidersAndFlipsTheSwitches) {
    start();
    openSettings();
    key(GameKey::Down);  // the first key chooses the first row
    key(GameKey::Left);
    // Two steps to the left take the level from 100 to 90.
    key(GameKey::Left);
    EXPECT_EQ(panel()["rows"]["music"], 90);
    // The first Down passes the effects row and the second reaches the shake switch.
    key(GameKey::Down);
    key(GameKey::Down);
    key(GameKey::Enter);
    harness->frames(2);
    EXPECT_EQ(panel()["rows"]["shake"], false);
    key(GameKey::Right);
    EXPECT_EQ(panel()["rows"]["shake"], true);
    key(GameKey::Down);
    key(GameKey::Left);
    EXPECT_EQ(panel()["rows"]["flash"], false);
    // The file is read while the panel is still open, so the changes must be stored as they are
    // made and not on closing. The shake switch went off and on again; its last state counts.
    const json stored = storedFile();
    EXPECT_EQ(stored["musicVolume"], 90);
    EXPECT_EQ(stored["screenShake"], true);
    EXPECT_EQ(stored["whiteFlash"], false);
    key(GameKey::Down);  // the close row
    key(GameKey::Enter);
    harness->ms(500);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
}

TEST_F(SettingsPanelTest, TheBackKeyClosesTheMessagePopupFirstThenThePanel) {
    start();
    openSettings();
    // The message is raised over the open panel, which puts two popups on the stage. Each press of
    // the back key may close only the upper one.
    main->popup->showPopup(-1, "TITLE", "TEXT", "popupOkBtn");
    harness->ms(400);
    harness->backKey();
    harness->ms(500);
    EXPECT_EQ(dump()["popupsOnStage"], json::array({"settingsPopup"}));
    harness->backKey();
    harness->ms(500);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
}

TEST_F(SettingsPanelTest, ThePanelLiesWhollyOnEveryScreen) {
    struct Size {
        int w;
        int h;
    };
    for (const Size size : {Size{480, 320}, Size{800, 480}, Size{1136, 640}, Size{2400, 1080},
                            Size{2048, 1536}, Size{2560, 1600}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        TearDown();
        SetUp();
        start(nullptr, nullptr, size.w, size.h);
        openSettings();
        const json d = dump();
        const json p = d["settingsPopup"];
        const float x = p["panelX"];
        const float y = p["panelY"];
        EXPECT_GE(x, 0.0f);
        EXPECT_GE(y, 0.0f);
        // The position and size are compared with the stage's base size and not with device
        // pixels, so size.w and size.h must not be used here.
        EXPECT_LE(x + p["panelWidth"].get<float>(), d["realBaseWidth"].get<float>());
        EXPECT_LE(y + p["panelHeight"].get<float>(), d["realBaseHeight"].get<float>());
        EXPECT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];
    }
}

TEST_F(SettingsPanelTest, StoredSettingsAreReadBackAndBadOnesFallBackWithALogLine) {
    struct Case {
        const char* what;
        json store;
        int music;
        int effects;
        bool shake;
        bool flash;
        bool logged;
    };
    // A level must be a number from 0 to 100 and a switch a true or false; nothing is converted,
    // so the text "50" is refused. A refused value gives way to its default and leaves a log line,
    // while a null counts as missing and is passed over quietly. The stored 0 for the effects is a
    // proper level and is kept.
    const Case cases[] = {
        {"none stored", json::object(), 100, 100, true, true, false},
        {"kept values",
         {{"musicVolume", 40}, {"effectsVolume", 0}, {"screenShake", false}, {"whiteFlash", false}},
         40,
         0,
         false,
         false,
         false},
        {"a level above 100", {{"musicVolume", 250}}, 100, 100, true, true, true},
        {"a negative level", {{"effectsVolume", -5}}, 100, 100, true, true, true},
        {"a level as text", {{"musicVolume", "50"}}, 100, 100, true, true, true},
        {"a switch as a number", {{"screenShake", 0}}, 100, 100, true, true, true},
        {"a switch as null is missing", {{"whiteFlash", nullptr}}, 100, 100, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // A line logged in the case before would otherwise count for this one.
        log.clear();
        start(c.store);
        const DeviceSettings& s = UserDataManager::getInstance().settings;
        EXPECT_EQ(s.musicVolume(), c.music);
        EXPECT_EQ(s.effectsVolume(), c.effects);
        EXPECT_EQ(s.screenShake(), c.shake);
        EXPECT_EQ(s.whiteFlash(), c.flash);
        EXPECT_EQ(loggedContaining("SETTINGS: ignoring stored"), c.logged);
        // The stored level must reach the sound at the start, with the panel never opened: 40
        // becomes 0.4.
        EXPECT_FLOAT_EQ(dump()["sound"]["musicLevel"].get<float>(), c.music / 100.0f);
        // Device settings are never part of the saved record.
        EXPECT_FALSE(UserDataManager::getInstance().toJson().contains("musicVolume"));
    }
}

/// A hit with the given comfort settings: held at the ceiling until a hazard ends the flight.
struct HitCase {
    bool shake;
    bool flash;
};

TEST_F(KeyboardSettingsTest, AHitShakesAndFlashesOnlyWhenTheSettingsAllow) {
    for (const HitCase c : {HitCase{true, true}, HitCase{false, false}, HitCase{false, true}}) {
        SCOPED_TRACE(std::string("shake ") + (c.shake ? "on" : "off") + ", flash " +
                     (c.flash ? "on" : "off"));
        TearDown();
        SetUp();
        start({{"screenShake", c.shake}, {"whiteFlash", c.flash}});
        launchWithSpace();
        int frames = 0;
        // Each pass steps one frame. The cap of 3000 ends the wait if no hazard ever comes, and
        // the check after the loop then reports it.
        while (run()["phase"] == "flying" && frames++ < 3000) {
            harness->frames(1);
        }
        ASSERT_EQ(run()["phase"], "gameOver") << "no hit while held at the ceiling";
        // Taken as soon as the flight has ended, before any further frame can change the flash.
        const json flash = run()["whiteFlash"];
        EXPECT_EQ(flash["white"], c.flash);
        // Turning the flash off does not remove the effect: it is no longer white and its alpha
        // stays at or below DIM_ALPHA.
        EXPECT_LE(flash["alpha"].get<float>(), c.flash ? 1.0f : HitSequence::DIM_ALPHA);
        float moved = 0.0f;
        for (int i = 0; i < 30; ++i) {
            harness->frames(1);
            const json offset = run()["shakeOffset"];
            // The largest offset of the 30 frames is kept, since a single frame might show none.
            // An offset of 3 and -4 counts as 7.
            moved = std::max(moved,
                             std::fabs(offset[0].get<float>()) + std::fabs(offset[1].get<float>()));
        }
        if (c.shake) {
            EXPECT_GT(moved, 0.0f);
        } else {
            // Exactly zero is right here: with the shake off, the offset must not move in any of
            // the frames.
            EXPECT_EQ(moved, 0.0f);
        }
        EXPECT_EQ(run()["_shakeCount"], 30) << "the hit keeps its 30 steps and their timing";
    }
}

}  // namespace
}  // namespace pf::test
