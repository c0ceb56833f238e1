#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Automation.h"
#include "EngineConfig.h"

namespace pf {

/// The game binary's flags.
struct CommandLine {
    EngineConfig engine;
    std::filesystem::path script;
    std::filesystem::path record;
    std::uint64_t frames = 0;  ///< 0: run until quit
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> screenshots;
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> dumps;
    bool help = false;
    /// Let the game's autopilot play (it touches like a player would).
    bool autopilot = false;
    /// End the process at this moment of the start-up (see Automation::reached).
    Automation::Moment exitAt = Automation::Moment::None;

    /// Parses argv (without the program name). nullopt with `error` set to a one-line
    /// message for an unknown flag or a bad value.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* usage();
};

}  // namespace pf
