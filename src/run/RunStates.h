#pragma once

#include <memory>
#include <string>

namespace pf {

class RunHost;
class State;

/// The run state for a selected background: the island and the stage have their own, any
/// other id (the default, the empty text or an id no state knows) flies the pink sky.
/// `host` outlives the state.
std::shared_ptr<State> makeRunState(const std::string& selectedBg, RunHost& host);

}  // namespace pf
