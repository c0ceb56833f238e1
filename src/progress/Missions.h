#pragma once

#include <array>
#include <functional>
#include <string>

#include "progress/Mission.h"
#include "progress/MissionLadder.h"

namespace pf {

/// The four missions' progress, kept in the player record's `missionsData`
/// ("mission1Stage", "mission1Progress", ... "mission4Progress"), climbed along the ladders
/// of LADDERS. Mission indexes are 0-3 (mission numbers 1-4).
///
/// Stored values are read defensively: a stage is cut toward zero and a stage outside its
/// ladder (or not finite) counts as stage 0; a negative or non-finite progress counts as 0.
/// Each such value is logged when it is met; creditMission() writes the sound values back.
class Missions {
  public:
    static constexpr int COUNT = 4;

    /// Each mission's ladder of (target, reward) stages; index 0-3 is mission 1-4:
    /// collect orbs, buy extra life hearts, attack the cancer cell, play games. The one
    /// table of the game: the screens that show the ladders read it from here.
    static constexpr std::array<MissionLadder, COUNT> LADDERS = {{
        {{{{100, 100}, {500, 500}, {1000, 1000}, {0, 0}}}, 3},
        {{{{1, 100}, {10, 500}, {50, 1000}, {0, 0}}}, 3},
        {{{{250, 250}, {500, 500}, {1000, 1000}, {0, 0}}}, 3},
        {{{{10, 250}, {25, 1000}, {50, 2500}, {100, 5000}}}, 4},
    }};

    /// Called with the mission index when a stage is completed, before the reward is paid
    /// and before the mission moves on, so that it still reads the completed stage.
    using CompletionNotice = std::function<void(int missionIndex)>;

    /// Credits `amount` (in the mission's unit) to a mission. When the progress reaches the
    /// current stage's target: the completion notice runs, the reward goes into the orb
    /// balance, the progress restarts at 0 (any excess is dropped) and the mission moves to
    /// its next stage, after the last one back to stage 0. At most one stage per credit.
    /// Nothing is saved. A value that is not one of the four missions or a negative or
    /// non-finite amount is logged and changes nothing.
    static void creditMission(Mission mission, double amount);
    /// The same by mission index 0-3, for a caller that holds an index; any other index is
    /// logged and changes nothing.
    static void creditMission(int missionIndex, double amount);

    /// Replaces the completion notice; null removes it. There is none until one is set;
    /// without one a completion still pays and moves on, and nothing is shown. The
    /// application root sets the one that shows the banner in the run on screen.
    static void setCompletionNotice(CompletionNotice notice);

    /// The current stage's index, always inside the mission's ladder.
    [[nodiscard]] static int stage(int missionIndex);
    /// The amount counted toward the current stage, never negative.
    [[nodiscard]] static double progress(int missionIndex);
    /// Target and reward of the current stage.
    [[nodiscard]] static MissionLadder::Stage currentStage(int missionIndex);
    /// Whole percent of the current target reached: floor(progress × 100 / target), 0-100.
    [[nodiscard]] static int percent(int missionIndex);

    /// Record keys of a mission: "mission1Stage" and "mission1Progress" for index 0. Made
    /// once: a credit, which comes with every orb, builds no text. An index outside 0-3 is
    /// logged and reads mission 1's.
    [[nodiscard]] static const std::string& stageKey(int missionIndex);
    [[nodiscard]] static const std::string& progressKey(int missionIndex);
};

}  // namespace pf
