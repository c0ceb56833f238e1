#pragma once

#include <functional>
#include <string>

namespace pf {

/// The platform's network reachability monitor.
class Reachability {
  public:
    virtual ~Reachability() = default;
    /// Watches `address` (a web address, data only) and reports on a later frame, and on
    /// every change after that, whether it is reachable. A second call replaces the first.
    virtual void watch(const std::string& address, std::function<void(bool reachable)> changed) = 0;
};

}  // namespace pf
