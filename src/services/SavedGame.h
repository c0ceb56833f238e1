#pragma once

#include <string>

namespace pf {

/// One saved game of the platform's game service: a unique name, a description and its
/// contents as bytes.
struct SavedGame {
    std::string uniqueName;
    std::string description;
    std::string contents;
};

}  // namespace pf
