#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/MovieClip.h"
#include "engine/Point.h"

namespace pf {

class AssetRegistry;

/// One of the two fighters of the end-of-run fight: an idle loop and a strike played once,
/// shown one at a time around the same anchor point of their pictures. The fighter's
/// position is that anchor's; a horizontal scale of -1 mirrors it about the anchor. Both
/// animations are pixel art (drawn without smoothing) and neither takes touches.
class FightFighter : public Container {
  public:
    FightFighter(AssetRegistry& assets, const std::string& idlePrefix, double idleFps,
                 const std::string& actionPrefix, double actionFps, Point anchor);

    /// Shows the idle loop; the strike is stopped and hidden.
    void showIdle();
    /// Shows the strike from its first frame, once. When it has ended the fighter returns to
    /// the idle loop and then calls onActionComplete. A strike started while one plays starts
    /// again from the first frame; the interrupted one never completes.
    void playAction();
    /// Starts the strike as playAction() does, but only when none is playing: a strike in
    /// progress goes on to its end and completes. Returns whether a new strike started.
    bool playActionIfIdle();
    [[nodiscard]] bool acting() const { return _action->visible; }

    /// Runs after a strike has ended and the idle loop shows again.
    std::function<void()> onActionComplete;

    [[nodiscard]] const MovieClip& idleClip() const { return *_idle; }
    [[nodiscard]] const MovieClip& actionClip() const { return *_action; }

  private:
    std::shared_ptr<MovieClip> _idle;
    std::shared_ptr<MovieClip> _action;
};

}  // namespace pf
