/*
 * Flies runs through the harness and checks the figures they report: launch, speed, lift, notes,
 * sound, scenery, pausing, rescaling and leaving. A test starts a run, launches it with the first
 * touch, lets an exact number of frames pass and then reads a new snapshot, since a stored one
 * does not follow the run. Sixty frames make one second, so the expected values can be worked out
 * by hand. Where a test repeats its body for several cases, it rebuilds the fixture itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RunFixture.h"
#include "engine/Stage.h"
#include "run/Autopilot.h"

namespace pf::test {
namespace {

using FlightTest = RunFixture;

TEST_F(FlightTest, ANewRunWaitsDimmedWithTheHeroHangingOutsideTheView) {
    startRun();
    const auto f = figures();
    EXPECT_EQ(f["_gameStarted"], false);
    EXPECT_EQ(f["_gameOverStep"], 1000);
    EXPECT_EQ(f["_heroSpeed"], 200);
    // 0.7 has no exact binary form and is compared as a float; values such as -50 and 150 are
    // exact and can be compared directly.
    EXPECT_FLOAT_EQ(f["hiderAlpha"].get<float>(), 0.7f);
    // With the camera's left edge at 0, this is 50 units outside the view.
    EXPECT_EQ(f["hero"]["x"], -50.0);
    EXPECT_EQ(f["hero"]["y"], 150.0);
    EXPECT_EQ(f["hero"]["dynamic"], false);
    EXPECT_EQ(f["cameraLeft"], 0.0);
    EXPECT_EQ(f["boobBand"], nlohmann::json::array({12, 298}));
    EXPECT_EQ(f["boobsText"], "0");
    EXPECT_EQ(f["distanceText"], "0 m");
    EXPECT_GE(f["clouds"].get<int>(), 1);
    EXPECT_LE(f["clouds"].get<int>(), 3);
    harness->frames(60);  // the hero does not fall while it waits
    EXPECT_EQ(figures()["hero"]["y"], 150.0);
    EXPECT_EQ(figures()["tapToFly"]["shown"], true);
    EXPECT_FLOAT_EQ(figures()["tapToFly"]["alpha"].get<float>(), 1.0f);
    expectNothingMissing();
}

TEST_F(FlightTest, TheFirstTouchLaunchesAndTheSpeedRisesOneEveryTwentyFrames) {
    startRun();
    run()->holdFormations(true);  // a hero sliding on the floor would meet acid
    launch();
    auto f = figures();
    EXPECT_EQ(f["hero"]["dynamic"], true);
    EXPECT_FLOAT_EQ(f["hero"]["vx"].get<float>(), 200.0f);
    // y grows downward, so a negative speed is a climb.
    EXPECT_FLOAT_EQ(f["hero"]["vy"].get<float>(), -100.0f);
    EXPECT_EQ(f["tapToFly"]["shown"], false);
    EXPECT_EQ(f["pauseBtn"]["aboveHider"], true);
    EXPECT_EQ(f["_screenTouching"], true);
    EXPECT_EQ(f["flySound"]["playing"], false);  // the launching touch has no fly sound
    harness->frames(2);
    harness->release();
    // 2 + 597 frames make 599, which holds 29 full steps of 20, so the speed is 200 + 29. The next
    // frame completes the thirtieth step, and the hero's velocity takes the new speed in that same
    // frame.
    harness->frames(597);
    EXPECT_EQ(figures()["_heroSpeed"], 229);
    harness->frames(1);
    f = figures();
    EXPECT_EQ(f["_heroSpeed"], 230);
    EXPECT_FLOAT_EQ(f["hero"]["vx"].get<float>(), 230.0f);
    EXPECT_FLOAT_EQ(f["hiderAlpha"].get<float>(), 0.0f);
    harness->frames(600);
    EXPECT_EQ(figures()["_heroSpeed"], 260);  // no limit
    expectNothingMissing();
}

TEST_F(FlightTest, NotesComeOnTheFifthFrameOfTheLaunchingHoldAndTheFirstOfALaterOne) {
    startRun();
    launch();
    harness->frames(4);
    EXPECT_EQ(figures()["musicNotes"], 0);
    harness->frames(1);
    EXPECT_EQ(figures()["musicNotes"], 1);
    harness->release();
    harness->frames(200);  // the early notes have left the view by now
    // The figure falls when notes leave the view, so the baseline is taken once the early ones are
    // gone; otherwise a note leaving could hide a new one.
    const int before = figures()["musicNotes"];
    pressRun();
    harness->frames(1);
    EXPECT_EQ(figures()["musicNotes"], before + 1);
    // Frames 2 to 5 of this hold add nothing and the sixth adds the second note, five frames after
    // the first.
    harness->frames(4);
    EXPECT_EQ(figures()["musicNotes"], before + 1);
    harness->frames(1);
    EXPECT_EQ(figures()["musicNotes"], before + 2);
    harness->release();
    harness->frames(3);
    EXPECT_EQ(figures()["musicNotes"], before + 2);
    expectNothingMissing();
}

TEST_F(FlightTest, HoldingLiftsAndLettingGoDrops) {
    startRun();
    launch();
    // The launching touch lifts for as long as it is held, so it has to end before gravity can act
    // alone.
    harness->release();
    harness->frames(30);
    const float fallingVy = figures()["hero"]["vy"];
    EXPECT_GT(fallingVy, 0.0f);  // gravity alone
    const float fallingTilt = figures()["hero"]["pictureRotation"];
    EXPECT_GT(fallingTilt, 0.0f);  // nose down
    pressRun();
    harness->frames(1);
    // Moving down: 60 × lift 1 off, then one step of gravity (600 / 60).
    EXPECT_NEAR(figures()["hero"]["vy"].get<float>(), fallingVy - 60.0f + 10.0f, 0.05f);
    // The next check needs a hero that no longer falls. Each held frame takes a net 50 off a fall,
    // so these seven and the one before use up a downward speed of up to 400.
    harness->frames(7);
    // Level or rising: 25 × lift 2 off, then gravity.
    const float risingVy = figures()["hero"]["vy"];
    // The net change is now -15 a frame, against -50 while falling: from -20 the speed goes to
    // -35.
    harness->frames(1);
    EXPECT_NEAR(figures()["hero"]["vy"].get<float>(), risingVy - 25.0f + 10.0f, 0.05f);
    harness->frames(10);
    const auto f = figures();
    EXPECT_LT(f["hero"]["vy"].get<float>(), 0.0f);
    EXPECT_LT(f["hero"]["pictureRotation"].get<float>(), fallingTilt);  // turning nose up
    // Nose up is negative, so the limit is a lower bound; the small margin allows for rounding.
    EXPECT_GE(f["hero"]["pictureRotation"].get<float>(), -RunState::MAX_HERO_ROTATION - 1e-6);
    harness->release();
    harness->frames(60);
    EXPECT_GT(figures()["hero"]["pictureRotation"].get<float>(), 0.0f);  // nose down
}

TEST_F(FlightTest, TheFlySoundPlaysFadesAndComesBackWithoutRestarting) {
    startRun();
    launch();
    harness->frames(3);
    harness->release();
    harness->frames(3);
    // Three frames are 0.05 s, well inside the 0.4 s fade, so a sound begun by the launching touch
    // would still be playing here.
    EXPECT_EQ(figures()["flySound"]["playing"], false);
    pressRun();
    harness->frames(1);
    auto s = figures()["flySound"];
    EXPECT_EQ(s["playing"], true);
    EXPECT_FLOAT_EQ(s["volume"].get<float>(), 0.9f);
    harness->release();
    harness->frames(6);  // 0.1 s into the 0.4 s fade
    s = figures()["flySound"];
    EXPECT_EQ(s["playing"], true);
    EXPECT_EQ(s["fading"], true);
    pressRun();
    harness->frames(1);
    s = figures()["flySound"];
    // Still playing from the first press: the second one cancels the fade and brings the volume
    // back to 0.9 at once.
    EXPECT_EQ(s["playing"], true);
    EXPECT_EQ(s["fading"], false);
    EXPECT_FLOAT_EQ(s["volume"].get<float>(), 0.9f);
    harness->release();
    harness->ms(600);  // a fade that ends stops the sound
    EXPECT_EQ(figures()["flySound"]["playing"], false);
}

TEST_F(FlightTest, TwoFingersKeepTheLiftUntilOneLiftsUnlessTheOtherMovesInTheSameFrame) {
    struct Case {
        const char* what;
        bool otherMoves;
        bool touching;
    };
    for (const Case c : {Case{"lifting one finger ends the lift", false, false},
                         Case{"a moving finger in the same event keeps it", true, true}}) {
        // The framework has already called SetUp once, so each case first takes that fixture down
        // and builds its own; the framework's final TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        startRun();
        launch();
        harness->frames(2);
        // Fetched after SetUp and startRun, because a reference from the previous case would
        // belong to a destroyed engine.
        Stage& stage = harness->engine().stage();
        const Point p = inRun();
        // Finger 7 joins the touch that launch() still holds.
        stage.touch(7, TouchPhase::Began, {p.x + 20.0f, p.y});
        harness->frames(1);
        EXPECT_EQ(figures()["_screenTouching"], true) << c.what;
        if (c.otherMoves) {
            // No frame runs between this move and the release below, so both belong to the same
            // frame.
            stage.touch(7, TouchPhase::Moved, {p.x + 25.0f, p.y});
        }
        harness->release();
        // In the first case the lift ends although finger 7 is still down.
        EXPECT_EQ(figures()["_screenTouching"], c.touching) << c.what;
        stage.touch(7, TouchPhase::Ended, {p.x + 25.0f, p.y});
        EXPECT_EQ(figures()["_screenTouching"], false) << c.what;
    }
}

TEST_F(FlightTest, TheFloorAlwaysCoversTheViewAndANewRunPutsItBackAtZero) {
    struct Case {
        int w, h;
        // Pieces in each of the three rows: floor, ceiling and top clouds. The wider view needs
        // more of them.
        std::size_t segments;
        int frames;  ///< of flight: a wide software screen draws slowly
        // Camera position the flight must pass. 8000 is more than 16 pieces of 480, far beyond the
        // 1440 that three cover at the start, so the pieces must have been moved on.
        float reach;
    };
    for (const Case c : {Case{960, 640, 3, 2400, 8000.0f}, Case{3000, 640, 5, 900, 2000.0f}}) {
        TearDown();
        SetUp();
        startRun(nullptr, c.w, c.h);
        auto f = figures();
        const float V = f["visibleWidth"];
        ASSERT_EQ(f["floors"].size(), c.segments) << c.w;
        for (std::size_t i = 0; i < c.segments; ++i) {
            // Positions are centres of pieces 480 wide: 240, 720, 1200 and so on, so the first
            // begins exactly at 0.
            EXPECT_EQ(f["floors"][i], 240.0 + 480.0 * static_cast<double>(i));
            EXPECT_EQ(f["ceilings"][i], f["floors"][i]);
            EXPECT_EQ(f["topClouds"][i], f["floors"][i]);
        }
        // Keeps the hero in the air from here on. It belongs to this case's engine, so each case
        // needs a new one.
        Autopilot pilot(harness->engine());
        run()->holdFormations(true);  // the pilot does not dodge
        float lastL = 0.0f;
        for (int frame = 0; frame < c.frames; ++frame) {
            harness->frames(1);
            f = nlohmann::json::object();
            run()->dump(f);  // the run's figures alone: cheap enough for every frame
            const float L = f["cameraLeft"];
            ASSERT_GE(L, lastL);  // the camera only moves on
            lastL = L;
            const auto& floors = f["floors"];
            // The first piece must begin at or before the view's left edge and the last must end
            // at or after its right edge. Together with the gap check below, this leaves no hole
            // in the view.
            ASSERT_LE(floors[0].get<float>() - 240.0f, L) << frame;
            ASSERT_GE(floors[c.segments - 1].get<float>() + 240.0f, L + V) << frame;
            for (std::size_t i = 1; i < c.segments; ++i) {
                const float gap = floors[i].get<float>() - floors[i - 1].get<float>();
                // 480 sets two pieces edge to edge and 479 overlaps them by one unit; anything
                // larger would open a hole.
                ASSERT_TRUE(gap == 479.0f || gap == 480.0f) << frame << " " << gap;
            }
            const auto& tops = f["topClouds"];
            // The top clouds scroll at 0.85 of the camera's speed, so that share of L is taken off
            // to get their place on screen. At L = 1000 a piece centred at 1090 begins at 1090 -
            // 240 - 850 = 0.
            ASSERT_LE(tops[0].get<float>() - 240.0f - L * 0.85f, 0.0f) << frame;
            ASSERT_GE(tops[c.segments - 1].get<float>() + 240.0f - L * 0.85f, V) << frame;
        }
        EXPECT_EQ(f["phase"], "flying");
        EXPECT_GT(lastL, c.reach);
        // The hero stays in the left part of the screen and the view never scrolls up.
        const float heroOnScreen = f["hero"]["x"].get<float>() - lastL;
        EXPECT_GT(heroOnScreen, 0.0f);
        EXPECT_LT(heroOnScreen, V / 2.0f);
        EXPECT_GE(f["clouds"].get<int>(), 1);
        EXPECT_LE(f["clouds"].get<int>(), 12);
        EXPECT_EQ(f["boobsText"], "0");
        expectNothingMissing();

        // The same run object starts again after its long flight, so its pieces, camera, speed and
        // notes must return to their first values without a new set-up.
        run()->startNewGame();  // a replay
        harness->frames(1);
        f = figures();
        EXPECT_EQ(f["floors"][0], 240.0);
        EXPECT_EQ(f["floors"][1], 720.0);
        EXPECT_EQ(f["cameraLeft"], 0.0);
        EXPECT_EQ(f["_heroSpeed"], 200);
        EXPECT_EQ(f["musicNotes"], 0);
        EXPECT_EQ(f["phase"], "waiting");
    }
}

// Before the launch the back key stops the updates but opens no popup and leaves the phase at
// waiting. The first touch then both resumes and launches, and a later press must still register.
TEST_F(FlightTest, APauseBeforeTheFirstTouchStopsUpdatesAndTheFirstTouchResumes) {
    startRun();
    harness->backKey();
    harness->frames(30);
    auto d = dump();
    EXPECT_EQ(d["playing"], false);
    EXPECT_TRUE(d["popupsOnStage"].empty());
    EXPECT_EQ(d["stateData"]["phase"], "waiting");
    launch();
    d = dump();
    EXPECT_EQ(d["playing"], true);
    EXPECT_EQ(d["stateData"]["_gameStarted"], true);
    // The launching touch lifts until it ends, paused or not before it.
    EXPECT_EQ(d["stateData"]["_screenTouching"], true);
    harness->frames(20);
    EXPECT_LT(figures()["hero"]["vy"].get<float>(), 0.0f);
    EXPECT_LT(figures()["hero"]["y"].get<float>(), 150.0f);
    harness->release();
    harness->frames(30);
    EXPECT_GT(figures()["hero"]["x"].get<float>(), -50.0f);
    EXPECT_EQ(figures()["_screenTouching"], false);
    pressRun();
    harness->frames(1);
    EXPECT_EQ(figures()["_screenTouching"], true);
    expectNothingMissing();
}

TEST_F(FlightTest, APauseWhileFlyingFreezesTheRunUnderThePausePopupUntilResumed) {
    startRun();
    launch();
    harness->release();
    // 77 is not a multiple of 40, the cycle on which a flight writes its distance text, so the
    // pause falls between two writes.
    harness->frames(77);
    tapOn("pauseBtn");
    auto f = figures();
    EXPECT_EQ(dump()["playing"], false);
    EXPECT_EQ(f["phase"], "paused");
    EXPECT_EQ(dump()["popupsOnStage"], nlohmann::json::array({"gamePausedPopup"}));
    // The pause writes the distance at once and the popup shows it.
    EXPECT_NE(f["distanceText"], "0 m");
    // Two seconds under the popup must leave position, frame counter and speed exactly as they
    // were.
    harness->frames(120);
    const auto g = figures();
    EXPECT_EQ(g["hero"]["x"], f["hero"]["x"]);
    EXPECT_EQ(g["_frameCounter"], f["_frameCounter"]);
    EXPECT_EQ(g["_heroSpeed"], f["_heroSpeed"]);
    EXPECT_EQ(dump()["gamePausedPopup"]["mode"], "paused");
    tapOn("gamePausedBtn2");  // resume: the run goes on 600 ms after the press
    // 550 ms falls just short of the 600 ms delay, and the further 100 ms passes it.
    harness->ms(550);
    EXPECT_EQ(dump()["playing"], false);
    harness->ms(100);
    EXPECT_EQ(dump()["playing"], true);
    harness->frames(1);
    EXPECT_GT(figures()["hero"]["x"].get<float>(), g["hero"]["x"].get<float>());
    EXPECT_EQ(figures()["pauseBtn"]["aboveHider"], true);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
}

TEST_F(FlightTest, HomeFromThePausePopupHandsTheSessionToTheDailyCountSavesAndLeaves) {
    startRun();
    launch();
    harness->release();
    harness->frames(30);
    tapOn("pauseBtn");
    harness->ms(400);
    tapOn("gamePausedBtn1");
    harness->ms(1000);
    EXPECT_EQ(dump()["state"], "HomePageState");
    // The save wrote the record to the local store.
    EXPECT_TRUE(std::filesystem::exists(harness->storeDir() / "QF-Vornhalt.json"));
    // The save is checked twice: as a file on disk and as a key in the store the game itself uses.
    EXPECT_TRUE(UserDataManager::getInstance().localStore().has("boobsCollected"));
    EXPECT_TRUE(dump()["missingAssets"].empty()) << dump()["missingAssets"];
}

TEST_F(FlightTest, RescaleLaysOutOnlyTheBackdropHiderFlashPauseButtonAndPrompt) {
    startRun();
    const auto before = figures();
    main->bannerHeight = 64;  // 960 × 640 is 480 × 320 points: 256 points remain
    main->currentRun()->rescale();
    const auto after = figures();
    // 256 of 320 points give a scale of 0.8, and 480 / 0.8 makes 600 units visible. The pause
    // button stands 42 units in from that right edge, at 558.
    EXPECT_FLOAT_EQ(after["scaleDiff"].get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(after["visibleWidth"].get<float>(), 600.0f);
    EXPECT_FLOAT_EQ(after["pauseBtn"]["x"].get<float>(), 558.0f);
    // The covering layers reach the shake's 5 points past either edge.
    EXPECT_FLOAT_EQ(after["backgroundWidth"].get<float>(), 610.0f);
    EXPECT_FLOAT_EQ(after["hiderWidth"].get<float>(), 610.0f);
    EXPECT_FLOAT_EQ(after["whiteFlashWidth"].get<float>(), 610.0f);
    EXPECT_FLOAT_EQ(after["tapToFly"]["x"].get<float>(), 280.0f);
    // Kept from the set-up.
    EXPECT_EQ(after["pauseBtn"]["y"], before["pauseBtn"]["y"]);
    EXPECT_EQ(after["floors"], before["floors"]);
    EXPECT_EQ(after["ceilings"], before["ceilings"]);
    EXPECT_EQ(after["boobBand"], before["boobBand"]);
    EXPECT_EQ(after["multipliers"], before["multipliers"]);
    EXPECT_EQ(after["cameraLeft"], before["cameraLeft"]);
    EXPECT_EQ(harness->engine().state()->scaleX, 0.8f);
    // The run must still launch and fly with the new scale and the floor pieces of the old layout.
    launch();
    harness->frames(60);
    EXPECT_EQ(figures()["phase"], "flying");
}

TEST_F(FlightTest, LeavingForHomeFadesOutAndShowsANewHomeScreen) {
    startRun();
    launch();
    harness->frames(30);
    main->currentRun()->goBackToHome();
    harness->ms(300);
    EXPECT_NE(run(), nullptr);  // the fade waits 0.3 s, then takes 0.3 s
    // 300 + 400 ms is past the 600 ms that the wait and the fade take together.
    harness->ms(400);
    EXPECT_EQ(dump()["state"], "HomePageState");
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
