#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessConfig.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Frame.h"
#include "engine/Image.h"
#include "engine/State.h"

namespace pf {
namespace {

/// Logs its name every update.
class Logger : public SceneObject {
  public:
    Logger(std::string n, std::vector<std::string>& log) : SceneObject(std::move(n)), _log(log) {}
    void update(double) override { _log.push_back(name); }

  private:
    std::vector<std::string>& _log;
};

/// Keeps the empty update, so the state never calls it.
class Scenery final : public SceneObject {
  public:
    Scenery() : SceneObject("scenery") { skipUpdates(this); }
};

/// Kills another object while it leaves the state.
class Dragger : public SceneObject {
  public:
    explicit Dragger(SceneObject& other) : SceneObject("dragger"), _other(other) {}
    void removedFrom(State&) override { _other.kill(); }

  private:
    SceneObject& _other;
};

class SceneObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.start());
        engine.setState(state);
        engine.step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }
    std::shared_ptr<Logger> logger(const std::string& n) {
        auto o = std::make_shared<Logger>(n, log);
        state->add(o);
        return o;
    }

    std::vector<std::string> log;
    Engine engine{test::headlessConfig()};
    std::shared_ptr<State> state = std::make_shared<State>("scene");
};

TEST_F(SceneObjectsTest, UpdatesRunInJoiningOrderAmongSceneryThroughRemovalsAndReturns) {
    auto a = logger("a");
    state->add(std::make_shared<Scenery>());
    auto b = logger("b");
    state->add(std::make_shared<Scenery>());
    auto c = logger("c");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    log.clear();
    b->kill();
    frames(1);  // killed before the frame: no update, and gone at its end
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    state->add(b);  // back, at the end
    a->kill();
    state->add(a);  // killed and back in the same frame: it stays where it was
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(state->objects().size(), 5u);
}

TEST_F(SceneObjectsTest, AnObjectKilledWhileAnotherLeavesGoesAtTheNextFrameEnd) {
    auto victim = logger("victim");
    auto dragger = std::make_shared<Dragger>(*victim);
    state->add(dragger);
    frames(1);
    log.clear();
    dragger->kill();
    frames(1);
    EXPECT_EQ(state->objects().size(), 1u);  // the dragger left and killed the victim
    EXPECT_TRUE(victim->killed());
    log.clear();
    frames(1);
    EXPECT_TRUE(log.empty()) << "killed objects get no update";
    EXPECT_TRUE(state->objects().empty());
    // A quiet frame after that removes nothing and keeps a newcomer.
    auto late = logger("late");
    frames(2);
    EXPECT_EQ(state->objects().size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late"}));
}

TEST_F(SceneObjectsTest, HeldViewBoundsAreMeasuredOncePerViewOthersEveryFrame) {
    Frame small;
    small.width = 10.0f;
    small.height = 20.0f;
    Frame big;
    big.width = 30.0f;
    big.height = 40.0f;
    struct Case {
        bool held;
        bool newView;  ///< a new view, rather than a new frame in the same view
        float pivotX;  ///< after the change
        float pivotY;
    };
    for (const Case c : {Case{false, false, 15.0f, 20.0f}, Case{true, false, 5.0f, 10.0f},
                         Case{true, true, 15.0f, 20.0f}, Case{false, true, 15.0f, 20.0f}}) {
        auto o = std::make_shared<SceneObject>("thing");
        o->view = std::make_shared<Image>(&small);
        if (c.held) {
            o->holdViewBounds();
        }
        state->add(o);
        frames(1);
        EXPECT_FLOAT_EQ(o->view->pivotX, 5.0f);
        if (c.newView) {
            o->view->removeFromParent();
            o->view = std::make_shared<Image>(&big);
            state->layer(o->group).addChild(o->view);
        } else {
            static_cast<Image&>(*o->view).setFrame(&big);
        }
        o->x = 100.0f;
        frames(1);
        EXPECT_FLOAT_EQ(o->view->pivotX, c.pivotX) << c.held << c.newView;
        EXPECT_FLOAT_EQ(o->view->pivotY, c.pivotY) << c.held << c.newView;
        EXPECT_FLOAT_EQ(o->view->x, 100.0f - state->camera.x());
        o->kill();
        frames(1);
    }
}

}  // namespace
}  // namespace pf
