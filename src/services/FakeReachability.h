/*
 * Records the watched address and the number of watch() calls, and hands a state to the latest
 * callback when report() is called, which does nothing while no callback is held.
 */
#pragma once

#include <functional>
#include <string>

#include "Reachability.h"

namespace pf {

/// A reachability monitor that a test drives.
class FakeReachability : public Reachability {
  public:
    void watch(const std::string& address, std::function<void(bool)> changed) override {
        ++watches;
        watched = address;
        _changed = std::move(changed);
    }
    void report(bool reachable) {
        if (_changed) {
            _changed(reachable);
        }
    }
    int watches = 0;
    std::string watched;

  private:
    std::function<void(bool)> _changed;
};

}  // namespace pf
