#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "../game/GameFixture.h"
#include "engine/TextField.h"
#include "run/FormationPlan.h"
#include "run/RunState.h"

namespace pf::test {

/// Stage bounds of `o`.
inline Rect onStage(const DisplayObject& o) {
    return o.globalTransform().applyBounds(o.localBounds());
}

/// The first display object under `c` that `pick` takes, depth first.
inline const DisplayObject* findUnder(const Container& c,
                                      const std::function<bool(const DisplayObject&)>& pick) {
    for (std::size_t i = 0; i < c.numChildren(); ++i) {
        const DisplayObject& child = *c.childAt(i);
        if (pick(child)) {
            return &child;
        }
        if (const auto* inner = dynamic_cast<const Container*>(&child)) {
            if (const DisplayObject* found = findUnder(*inner, pick)) {
                return found;
            }
        }
    }
    return nullptr;
}

/// Stage bounds of the glyphs `tf` draws, not of its whole box.
inline Rect inkOnStage(const TextField& tf) {
    return tf.globalTransform().applyBounds(tf.inkBounds());
}

/// The whole game from the home screen into a run that waits for its first touch.
class RunFixture : public GameFixture {
  protected:
    /// Starts the game, presses play and runs until the hider takes touches.
    void startRun(nlohmann::json store = nullptr, int w = 960, int h = 640) {
        start(std::move(store), nullptr, w, h);
        tapOn("playBtn");
        for (int i = 0; i < 240 && !(run() != nullptr && figures()["hiderTouchable"] == true);
             ++i) {
            harness->frames(1);
        }
        ASSERT_NE(run(), nullptr);
        ASSERT_EQ(figures()["hiderTouchable"], true);
        ASSERT_EQ(figures()["phase"], "waiting");
    }

    RunState* run() { return dynamic_cast<RunState*>(harness->engine().state()); }
    nlohmann::json figures() { return dump()["stateData"]; }

    /// A finger on the run's area, away from the pause button.
    Point inRun() {
        const float w = harness->engine().stage().stageWidth();
        const float h = harness->engine().stage().stageHeight();
        return {w * 0.3f, h * 0.5f};
    }
    void pressRun() {
        const Point p = inRun();
        harness->press(p.x, p.y);
    }
    /// The first touch, held.
    void launch() {
        pressRun();
        ASSERT_EQ(figures()["phase"], "flying");
    }

    /// A run flying with the random formations held, so that a test places what it needs,
    /// and `balance` orbs in the record.
    void flyHeld(double balance = 0.0) {
        startRun();
        UserDataManager::getInstance().boobsCollected = balance;
        run()->holdFormations(true);
        launch();
        harness->frames(2);
    }

    /// A cancer cell where the hero is, and the frame in which the hero meets it.
    void hitACell() {
        const auto f = figures();
        FormationPlan p;
        p.family = "test";
        p.cellAnimation = "cancer1";
        p.start = p.nextFormationX = run()->nextFormationX();
        FormationObject o;
        o.kind = FormationObject::Kind::Cancer;
        o.x = f["hero"]["x"].get<float>();
        o.y = f["hero"]["y"].get<float>();
        p.objects.push_back(o);
        run()->placeFormation(p);
        harness->frames(1);
    }

    void expectNothingMissing() {
        const auto d = dump();
        EXPECT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];
    }
};

}  // namespace pf::test
