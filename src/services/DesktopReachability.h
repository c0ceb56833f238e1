#pragma once

#include <functional>
#include <string>

#include "Reachability.h"
#include "engine/Timers.h"

namespace pf {

/// The desktop's reachability check: it says the address is reachable on the next frame (the
/// desktop's network is the machine's business).
class DesktopReachability : public Reachability {
  public:
    explicit DesktopReachability(Timers& timers) : _timers(timers) {}
    ~DesktopReachability() override;
    DesktopReachability(const DesktopReachability&) = delete;
    DesktopReachability& operator=(const DesktopReachability&) = delete;
    void watch(const std::string& address, std::function<void(bool)> changed) override;

  private:
    Timers& _timers;
    Timers::Id _timer = 0;
};

}  // namespace pf
