/*
 * Answers every watch with "reachable" after 20 ms; a new watch or destruction cancels the timer
 * of the earlier one.
 */
#include "DesktopReachability.h"

namespace pf {

DesktopReachability::~DesktopReachability() {
    _timers.cancel(_timer);
}

void DesktopReachability::watch(const std::string& address, std::function<void(bool)> changed) {
    (void)address;
    _timers.cancel(_timer);
    _timer = _timers.after(20.0, [changed = std::move(changed)] { changed(true); });
}

}  // namespace pf
