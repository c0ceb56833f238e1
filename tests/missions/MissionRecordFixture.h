/*
 * Gives mission tests a clean player record in a folder of their own and captures what a credit
 * causes. SetUp points the record singleton at the folder, takes over the log sink and registers a
 * completion notice; TearDown takes all of this back. Tests write mission entries straight into
 * the record through the helpers, let Missions act on them, then compare the stored values,
 * notices and log lines.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "progress/Missions.h"
#include "progress/UserDataManager.h"

namespace pf {

/// A fresh record on its own temporary store folder, a completion notice that writes down
/// what the record held when it ran, and the warnings and errors logged.
class MissionRecordFixture : public ::testing::Test {
  protected:
    struct Notice {
        int mission;
        double stageAtCall;
        double balanceAtCall;
    };

    void SetUp() override {
        // The process id with the suite and test name keeps folders apart when tests run at the
        // same time.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("pf-missions-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
               info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        _previous = Log::setSink([this](LogLevel level, const std::string& line) {
            // Matched before the level is looked at, so a click line counts as a click at any
            // level and stays out of `warnings`.
            if (line.find("\"btnClick\"") != std::string::npos) {
                ++clicks;
            } else if (level != LogLevel::Info) {
                warnings.push_back(line);
            }
        });
        UserDataManager::resetInstance();
        UserDataManager::getInstance().setStoreDir(dir);
        Missions::setCompletionNotice([this](int mission) {
            const UserDataManager& r = UserDataManager::getInstance();
            // at() throws on an absent key, so the stage has to be in the record before the notice
            // runs.
            notices.push_back(
                {mission, r.missionsData.at(Missions::stageKey(mission)), r.boobsCollected});
        });
    }
    void TearDown() override {
        // The notice and the log sink both capture this fixture, so both are taken out before it
        // is destroyed.
        Missions::setCompletionNotice(nullptr);
        UserDataManager::resetInstance();
        Log::setSink(_previous);
        std::filesystem::remove_all(dir);
    }

    static UserDataManager& record() { return UserDataManager::getInstance(); }
    static void setMission(int mission, double stage, double progress) {
        record().missionsData[Missions::stageKey(mission)] = stage;
        record().missionsData[Missions::progressKey(mission)] = progress;
    }
    static double storedStage(int mission) {
        return record().missionsData.at(Missions::stageKey(mission));
    }
    static double storedProgress(int mission) {
        return record().missionsData.at(Missions::progressKey(mission));
    }

    std::filesystem::path dir;
    std::vector<Notice> notices;
    std::vector<std::string> warnings;
    int clicks = 0;

  private:
    Log::Sink _previous;
};

}  // namespace pf
