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

    [[nodiscard]] Mode mode() const { return _mode; }
    /// Game time in ms.
    [[nodiscard]] double now() const;

    /// Moves a virtual clock forward by `ms`; ignored by a real clock and while suspended.
    void advance(double ms);

    void suspend();
    void resume();
    [[nodiscard]] bool suspended() const { return _suspended; }

  private:
    [[nodiscard]] double realMs() const;

    Mode _mode;
    double _virtualMs = 0.0;
    double _realStart = 0.0;    ///< real ms at construction
    double _pausedTotal = 0.0;  ///< real ms spent suspended
    double _suspendedAt = 0.0;  ///< game time when suspended
    double _realSuspendedAt = 0.0;
    bool _suspended = false;
};

}  // namespace pf
