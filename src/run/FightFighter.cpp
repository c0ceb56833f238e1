/*
 * Two clips share one anchor and one of them is visible at a time; the strike clip's visibility is
 * itself the state that acting() reads. playAction() swaps the strike in, and that clip's
 * completion callback swaps the idle loop back before it tells the listener.
 */
#include "FightFighter.h"

#include "engine/AssetRegistry.h"

namespace pf {

namespace {

std::shared_ptr<MovieClip> makeClip(AssetRegistry& assets, const std::string& prefix, double fps,
                                    Point anchor) {
    auto clip = std::make_shared<MovieClip>(assets.animation(prefix), fps);
    clip->name = prefix;
    clip->pivotX = anchor.x;
    clip->pivotY = anchor.y;
    clip->smoothing = false;
    clip->touchable = false;
    return clip;
}

}  // namespace

FightFighter::FightFighter(AssetRegistry& assets, const std::string& idlePrefix, double idleFps,
                           const std::string& actionPrefix, double actionFps, Point anchor)
    : _idle(makeClip(assets, idlePrefix, idleFps, anchor)),
      _action(makeClip(assets, actionPrefix, actionFps, anchor)) {
    touchable = false;
    _idle->loop = true;
    _action->loop = false;
    // The clip is owned by this fighter, so the callback cannot outlive it.
    _action->onComplete = [this] {
        // Idle comes first, so a listener that starts the next strike at once finds acting() false
        // and its strike is not hidden again.
        showIdle();
        if (onActionComplete) {
            // Calls a copy, so the listener may replace or clear onActionComplete while it runs.
            auto notice = onActionComplete;
            notice();
        }
    };
    addChild(_idle);
    addChild(_action);
    showIdle();
}

void FightFighter::showIdle() {
    _action->stop();
    _action->visible = false;
    _idle->visible = true;
    _idle->play();
}

void FightFighter::playAction() {
    _idle->visible = false;
    _idle->pause();
    _action->visible = true;
    // Without the rewind, a strike already under way would go on from its current frame.
    _action->setCurrentFrame(0);
    _action->play();
}

bool FightFighter::playActionIfIdle() {
    if (acting()) {
        return false;
    }
    playAction();
    return true;
}

}  // namespace pf
