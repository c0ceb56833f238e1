#pragma once

#include <memory>

#include "engine/MovieClip.h"
#include "engine/State.h"
#include "engine/TextField.h"

namespace pf {

/// What the binary shows until the game's own start-up exists: the home backdrop, the
/// hero flying over it, a cell breathing and a line of text, so the whole drawing path
/// (atlases, animations, fonts, touches) can be seen working.
class PreviewState : public State {
  public:
    PreviewState() : State("PreviewState") {}

    void initialize() override;
    void update(double seconds) override;
    void dump(nlohmann::json& out) const override;

  private:
    std::shared_ptr<Image> hero_;
    std::shared_ptr<TextField> caption_;
    int taps_ = 0;
    double t_ = 0.0;
};

}  // namespace pf
