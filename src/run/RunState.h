#pragma once

#include <memory>

#include "app/IGamePlayState.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/State.h"
#include "run/RunTheme.h"

namespace pf {

/// The screen of a flight, shared by the three scenery themes: the world scaled to the
/// screen height above the banner, the backdrop, and the hider that dims the run, hides it
/// while it changes and carries its touches.
class RunState : public State, public IGamePlayState {
  public:
    RunState(std::string stateName, RunTheme theme);

    void initialize() override;
    void destroy() override;
    void dump(nlohmann::json& out) const override;

    void boobDeadAnimCompleted(Boob& boob) override;
    void goBackToHome() override;
    void startNewGame() override;
    void hideGameState() override;
    void showMissionCompleted(int mission) override;
    void rescale() override;
    void pauseIfRunning() override;

    /// Colour of the hider.
    static constexpr std::uint32_t kHiderColor = 0x4C64A1;

    /// World scale: the screen height above the banner over the world's 320 points.
    [[nodiscard]] float scaleDiff() const { return _scaleDiff; }
    /// Visible width in world points.
    [[nodiscard]] float visibleWidth() const { return _visibleWidth; }

  protected:
    [[nodiscard]] const RunTheme& theme() const { return theme_; }

  private:
    void layout();
    void fadeHider(double to, double seconds, double delaySeconds, std::function<void()> done);

    RunTheme theme_;
    float _scaleDiff = 1.0f;
    float _visibleWidth = 480.0f;
    std::shared_ptr<Image> _bg;
    std::shared_ptr<Quad> _hider;
    bool _leaving = false;
};

}  // namespace pf
