#include "Missions.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/Log.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {

/// Empty until the application root installs one.
Missions::CompletionNotice& completionNotice() {
    static Missions::CompletionNotice notice;
    return notice;
}

bool validIndex(int missionIndex) {
    return missionIndex >= 0 && missionIndex < Missions::COUNT;
}

/// A usable index for the read accessors: a wrong one is a caller's fault, logged, and
/// answered for mission 1 rather than read out of bounds.
int checkedIndex(int missionIndex) {
    if (validIndex(missionIndex)) {
        return missionIndex;
    }
    Log::error("MISSIONS: no mission with index " + std::to_string(missionIndex) +
               ", reading mission 1");
    return 0;
}

const MissionLadder& ladderOf(int missionIndex) {
    return Missions::LADDERS[static_cast<std::size_t>(missionIndex)];
}

double storedValue(const std::string& key) {
    const std::map<std::string, double>& data = UserDataManager::getInstance().missionsData;
    const auto it = data.find(key);
    return it == data.end() ? 0.0 : it->second;
}

std::string numberText(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

}  // namespace

namespace {

/// "mission1<suffix>" to "mission4<suffix>".
std::array<std::string, Missions::COUNT> missionKeys(const char* suffix) {
    std::array<std::string, Missions::COUNT> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = "mission" + std::to_string(i + 1) + suffix;
    }
    return keys;
}

}  // namespace

const std::string& Missions::stageKey(int missionIndex) {
    static const std::array<std::string, COUNT> keys = missionKeys("Stage");
    return keys[static_cast<std::size_t>(checkedIndex(missionIndex))];
}

const std::string& Missions::progressKey(int missionIndex) {
    static const std::array<std::string, COUNT> keys = missionKeys("Progress");
    return keys[static_cast<std::size_t>(checkedIndex(missionIndex))];
}

int Missions::stage(int missionIndex) {
    missionIndex = checkedIndex(missionIndex);
    const double stored = storedValue(stageKey(missionIndex));
    const std::size_t count = ladderOf(missionIndex).count;
    // A whole-number field: cut toward zero.
    const double whole = std::isfinite(stored) ? std::trunc(stored) : -1.0;
    if (whole < 0.0 || whole >= static_cast<double>(count)) {
        Log::warning("MISSIONS: " + stageKey(missionIndex) + " " + numberText(stored) +
                     " is not one of its " + std::to_string(count) + " stages, using stage 0");
        return 0;
    }
    return static_cast<int>(whole);
}

double Missions::progress(int missionIndex) {
    missionIndex = checkedIndex(missionIndex);
    const double stored = storedValue(progressKey(missionIndex));
    if (!std::isfinite(stored) || stored < 0.0) {
        Log::warning("MISSIONS: " + progressKey(missionIndex) + " " + numberText(stored) +
                     " is not a progress, using 0");
        return 0.0;
    }
    return stored;
}

MissionLadder::Stage Missions::currentStage(int missionIndex) {
    missionIndex = checkedIndex(missionIndex);
    return ladderOf(missionIndex).stages[static_cast<std::size_t>(stage(missionIndex))];
}

int Missions::percent(int missionIndex) {
    missionIndex = checkedIndex(missionIndex);
    const double target = currentStage(missionIndex).target;
    // progress × 100 first: for whole progress values this division is exact whenever the
    // percent is whole (29 of 100 gives 29, where 29 / 100 × 100 gives 28.999...).
    const double p = std::floor(progress(missionIndex) * 100.0 / target);
    // Only a damaged record holds a progress at or over its target; the next credit
    // completes the stage.
    return static_cast<int>(std::fmin(std::fmax(p, 0.0), 100.0));
}

void Missions::setCompletionNotice(CompletionNotice notice) {
    completionNotice() = std::move(notice);
}

void Missions::creditMission(Mission mission, double amount) {
    // The enumerators are declared in index order.
    creditMission(static_cast<int>(mission), amount);
}

void Missions::creditMission(int missionIndex, double amount) {
    if (!validIndex(missionIndex)) {
        Log::error("MISSIONS: credit to unknown mission index " + std::to_string(missionIndex) +
                   " ignored");
        return;
    }
    if (!std::isfinite(amount) || amount < 0.0) {
        Log::error("MISSIONS: credit of " + numberText(amount) + " to mission " +
                   std::to_string(missionIndex + 1) + " ignored");
        return;
    }
    UserDataManager& record = UserDataManager::getInstance();
    const std::string& stageName = stageKey(missionIndex);
    const std::string& progressName = progressKey(missionIndex);
    const int current = stage(missionIndex);
    const double counted = progress(missionIndex) + amount;
    record.missionsData[stageName] = current;
    record.missionsData[progressName] = counted;

    const MissionLadder& ladder = ladderOf(missionIndex);
    const MissionLadder::Stage done = ladder.stages[static_cast<std::size_t>(current)];
    if (counted < done.target) {
        return;
    }
    Log::info("MISSION " + std::to_string(missionIndex + 1) + " STAGE " + std::to_string(current) +
              " COMPLETED, REWARD " + std::to_string(done.reward));
    // The notice reads the stage being completed, so it runs before the mission moves on.
    // A copy: the notice may replace itself.
    const CompletionNotice notice = completionNotice();
    if (notice) {
        notice(missionIndex);
    }
    record.boobsCollected += done.reward;
    record.missionsData[progressName] = 0;
    const int next = current + 1;
    record.missionsData[stageName] = next >= static_cast<int>(ladder.count) ? 0 : next;
}

}  // namespace pf
