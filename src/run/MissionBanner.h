#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Container.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "engine/Timers.h"

namespace pf {

class Engine;

/// The banner that drops into a run when a mission's stage is completed: the mission's icon
/// and target, then its done icon and sign, then the reward, then it slides away. Banners
/// keep 1900 ms apart; one asked for sooner waits its turn. Built once per run state.
class MissionBanner : public Container {
  public:
    explicit MissionBanner(Engine& engine);
    ~MissionBanner() override;

    /// Shows the banner of mission `mission` (0-3) for the stage it is completing now.
    /// `visibleWidth` is the run's visible width, where the banner is centred.
    void show(int mission, float visibleWidth);
    /// Cancels what waits and what plays (the run is left).
    void cancel();
    /// Asked as each banner starts: true while the end-of-run fight is on screen. There the
    /// banner drops in at the right edge instead of the middle, clear of the fight's timer,
    /// its hit counter and its count.
    void setInFight(std::function<bool()> inFight) { _inFight = std::move(inFight); }

    void dump(nlohmann::json& out) const;

    static constexpr double SPACING_MS = 1900.0;
    static constexpr double STEP_MS = 500.0;
    /// The done sign's place on the icon, where the target's digits leave it room.
    static constexpr float kDoneSignX = 21.0f;

  private:
    void begin(int mission, int target, int reward, float visibleWidth);
    void layout();
    void placeDoneSign();
    void slide(float toY, Ease ease, std::function<void()> done);
    void cancelSteps();

    Engine& _engine;
    std::shared_ptr<Image> _icon;
    std::shared_ptr<Image> _doneIcon;
    std::shared_ptr<TextField> _target1;
    std::shared_ptr<TextField> _target2;
    std::shared_ptr<Image> _doneSign;
    std::shared_ptr<TextField> _reward;
    std::shared_ptr<Image> _orb;
    double _lastStart = -1e12;         ///< game time (ms) the last banner started
    std::vector<Timers::Id> _waiting;  ///< banners waiting for the spacing
    std::vector<Timers::Id> _steps;    ///< the playing banner's steps
    int _shown = 0;                    ///< banners started, for the dump
    int _mission = -1;
    std::function<bool()> _inFight;
};

}  // namespace pf
