/*
 * Plays a short timed show for a completed mission stage and keeps successive shows apart. show()
 * reads the stage's target and reward, and begin() either starts at once or sets a timer that
 * calls begin() again. A started banner fills in its texts, lays itself out, slides in, and then
 * runs three timed steps, the last of which slides it out and removes it from its parent. Timers
 * and tweens hold `this`, so cancel() has to stop them before the banner goes.
 */
#include "MissionBanner.h"

#include <cmath>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "progress/Missions.h"

namespace pf {

MissionBanner::MissionBanner(Engine& engine) : _engine(engine) {
    name = "missionBanner";
    touchable = false;
    AssetRegistry& a = _engine.assets();
    _icon = std::make_shared<Image>(&a.frame("mission1"));
    _doneIcon = std::make_shared<Image>(&a.frame("mission1Done"));
    const float w = _icon->frame()->width;
    const float h = _icon->frame()->height;
    // The field is 20 wider than the icon and starts 10 to its left, so centred text stays centred
    // on the icon with room for longer numbers.
    auto caption = [&](const char* font) {
        auto tf = std::make_shared<TextField>(w + 20.0f, h, "", a.font(font), 13.0f);
        tf->x = -10.0f;
        tf->setAlign(HAlign::Center, VAlign::Bottom);
        return tf;
    };
    _target1 = caption("colfaxBold_missions");
    _target2 = caption("colfaxBold_missions1");
    _doneSign = std::make_shared<Image>(&a.frame("missionDoneSign"));
    _doneSign->x = kDoneSignX;
    _doneSign->y = 14.0f;
    _reward =
        std::make_shared<TextField>(100.0f, 26.0f, "", a.font("munroSmall_missionsText"), 22.0f);
    _reward->setAlign(HAlign::Left, VAlign::Center);
    _reward->setAutoSize(TextField::AutoSize::Horizontal);
    _reward->y = h;
    _orb = std::make_shared<Image>(&a.frame("blue tit bigger"));
    for (const auto& o : std::initializer_list<std::shared_ptr<DisplayObject>>{
             _icon, _doneIcon, _target1, _target2, _doneSign, _reward, _orb}) {
        o->touchable = false;
        addChild(o);
    }
}

MissionBanner::~MissionBanner() {
    cancel();
}

void MissionBanner::cancelSteps() {
    for (const Timers::Id id : _steps) {
        _engine.timers().cancel(id);
    }
    _steps.clear();
}

// `_lastStart` is kept, so a banner asked for soon after a cancel still waits out the spacing from
// the last one started.
void MissionBanner::cancel() {
    cancelSteps();
    for (const Timers::Id id : _waiting) {
        _engine.timers().cancel(id);
    }
    _waiting.clear();
    _engine.tweens().stopTarget(this);
    removeFromParent();
}

namespace {
/// Points between the right edge and the icon in the fight: room for the reward row, which
/// is wider than the icon and centred under it.
constexpr float kFightEdgeGap = 24.0f;
}  // namespace

void MissionBanner::show(int mission, float visibleWidth) {
    if (mission < 0 || mission >= Missions::COUNT) {
        return;
    }
    // The stage being completed: the credit moves the mission on only after this call.
    const MissionLadder::Stage stage = Missions::currentStage(mission);
    begin(mission, stage.target, stage.reward, visibleWidth);
}

// Target and reward travel through the wait as arguments, so a delayed banner shows the stage it
// was asked for even if the mission has moved on since. If a banner started at 10000 ms and
// another is asked for at 10500, `since` is 500 and the timer runs 1400 ms, to 11900. When two
// wait for the same moment, the first to wake sets `_lastStart` and the other waits a full spacing
// again.
void MissionBanner::begin(int mission, int target, int reward, float visibleWidth) {
    const double now = _engine.clock().now();
    const double since = now - _lastStart;
    // A millisecond's grace: a banner woken by its spacing timer must not wait again for a
    // rounding error.
    if (since < SPACING_MS - 1.0) {
        // Waits for the rest of the spacing, then tries again (so several wait in turn).
        _waiting.push_back(_engine.timers().after(SPACING_MS - since,
                                                  [this, mission, target, reward, visibleWidth] {
                                                      begin(mission, target, reward, visibleWidth);
                                                  }));
        return;
    }
    _lastStart = now;
    ++_shown;
    _mission = mission;
    AssetRegistry& a = _engine.assets();
    const std::string icon = "mission" + std::to_string(mission + 1);
    _icon->setFrame(&a.frame(icon));
    _doneIcon->setFrame(&a.frame(icon + "Done"));
    // Built by appending: GCC 12 warns falsely about "literal" + std::string here.
    std::string targetText = "x";
    targetText += std::to_string(target);
    std::string rewardText = "+";
    rewardText += std::to_string(reward);
    _target1->setText(targetText);
    _target2->setText(targetText);
    _reward->setText(rewardText);
    layout();
    // Needs the new target text in place, as it measures the digits of `_target2`.
    placeDoneSign();
    _icon->visible = _target1->visible = true;
    _doneIcon->visible = _target2->visible = _doneSign->visible = false;
    _reward->visible = _orb->visible = false;

    const float iconW = _icon->frame()->width;
    // The fight is asked about here, not in show(), because it may have begun while the banner
    // waited. With a width of 480 and an icon 60 wide, x is 396 in the fight and 210 otherwise.
    x = _inFight && _inFight() ? std::floor(visibleWidth - iconW - kFightEdgeGap)
                               : std::floor(visibleWidth / 2.0f - iconW / 2.0f);
    y = -(height() + 10.0f);
    if (Container* run = parent()) {
        run->setChildIndex(this, run->numChildren());
    }
    _engine.sound().play("missionCompleted1");
    slide(40.0f, Ease::BackOut, nullptr);

    // The previous banner's last step comes at 1500 ms and its slide takes 350, so it is done by
    // 1850, inside the 1900 spacing. Its used ids are dropped here before the new ones go in.
    cancelSteps();
    _steps.push_back(_engine.timers().after(STEP_MS, [this] {
        _engine.sound().play("missionCompleted2");
        _icon->visible = _target1->visible = false;
        _doneIcon->visible = _target2->visible = _doneSign->visible = true;
    }));
    _steps.push_back(_engine.timers().after(2.0 * STEP_MS, [this] {
        _engine.sound().play("missionCompleted2");
        _reward->visible = _orb->visible = true;
    }));
    _steps.push_back(_engine.timers().after(3.0 * STEP_MS, [this] {
        slide(-(height() + 10.0f), Ease::BackIn, [this] { removeFromParent(); });
    }));
}

void MissionBanner::placeDoneSign() {
    // At 21, 14 of the icon, unless the target's digits reach under it there: then just
    // right of them, so that the last digit stays readable.
    _doneSign->x = kDoneSignX;
    // The ink is measured in the text field's own space, so it is moved into the banner's space
    // before it is compared with the sign's bounds.
    const Rect ink = _target2->localTransform().applyBounds(_target2->inkBounds());
    if (!ink.empty() && !ink.intersected(_doneSign->bounds()).empty()) {
        _doneSign->x = std::ceil(ink.right()) + 1.0f;
    }
}

// Centres the reward text, gap and orb as one row under the icon. For an icon 40 wide, a text of
// 30 and an orb of 20, the row is 54 and starts at -7, left of the icon.
void MissionBanner::layout() {
    const float iconW = _icon->frame()->width;
    const float gap = 4.0f;
    const float total = _reward->width() + gap + _orb->frame()->width;
    _reward->x = std::floor(iconW / 2.0f - total / 2.0f);
    _orb->x = _reward->x + _reward->width() + gap;
    _orb->y = _reward->y + (_reward->height() - _orb->frame()->height) / 2.0f;
}

void MissionBanner::slide(float toY, Ease ease, std::function<void()> done) {
    // Slides in and out both drive `y`, so the earlier one is stopped before the next is added.
    _engine.tweens().stopTarget(this);
    Tween t;
    t.target = this;
    t.durationMs = 350.0;
    t.ease = ease;
    t.properties = _engine.tweens().propertyList();
    t.properties.push_back(TweenProperty{[this] { return static_cast<double>(y); },
                                         [this](double v) { y = static_cast<float>(v); }, toY});
    t.onComplete = std::move(done);
    _engine.tweens().add(std::move(t));
}

void MissionBanner::dump(nlohmann::json& out) const {
    out["shown"] = _shown;
    out["onStage"] = parent() != nullptr;
    out["mission"] = _mission;
    out["y"] = y;
    out["target"] = _target1->text();
    out["reward"] = _reward->text();
    out["doneShown"] = _doneIcon->visible;
    out["rewardShown"] = _reward->visible;
    std::size_t waiting = 0;
    // Ids of timers that have already fired stay in `_waiting` until cancel(), so only those still
    // pending are counted.
    for (const Timers::Id id : _waiting) {
        waiting += _engine.timers().pending(id) ? 1 : 0;
    }
    out["waiting"] = waiting;
}

}  // namespace pf
