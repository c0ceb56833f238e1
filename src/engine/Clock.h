#pragma once

#include <cstdint>

namespace pf {

/// The one clock every timer and tween reads, in milliseconds since the game started.
///
/// Real mode follows SDL's performance counter; virtual mode moves only when the loop
/// advances it (exactly 1/60 s per frame), so equal input gives equal runs. In both modes
/// the clock stands still while suspended (the app in the background), so nothing expires
/// unseen.
class Clock {
  public:
    enum class Mode { Real, Virtual };

    explicit Clock(Mode mode = Mode::Virtual);

    [[nodiscard]] Mode mode() const { return mode_; }
    /// Game time in ms.
    [[nodiscard]] double now() const;

    /// Moves a virtual clock forward by `ms`; ignored by a real clock and while suspended.
    void advance(double ms);

    void suspend();
    void resume();
    [[nodiscard]] bool suspended() const { return suspended_; }

  private:
    [[nodiscard]] double realMs() const;

    Mode mode_;
    double virtualMs_ = 0.0;
    double realStart_ = 0.0;    ///< real ms at construction
    double pausedTotal_ = 0.0;  ///< real ms spent suspended
    double suspendedAt_ = 0.0;  ///< game time when suspended
    double realSuspendedAt_ = 0.0;
    bool suspended_ = false;
};

}  // namespace pf
