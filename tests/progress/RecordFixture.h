#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/LocalStore.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"

namespace pf {

/// A fresh record on its own temporary store folder, a fixed "today" and a log that the
/// test can read. Every test starts and ends without a record instance.
class RecordFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pf-record-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        previous = Log::setSink([this](LogLevel level, const std::string& line) {
            logged += line + "\n";
            if (level != LogLevel::Info) {
                warned += line + "\n";
            }
        });
        UserDataManager::resetInstance();
        date = makeDate(2026, 11, 22);
    }
    void TearDown() override {
        UserDataManager::resetInstance();
        Log::setSink(previous);
        std::filesystem::remove_all(dir);
    }

    static std::tm makeDate(int year, int month, int day) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month;
        t.tm_mday = day;
        t.tm_hour = 12;
        return t;
    }

    /// The record as the game sets it up: store folder and clock.
    UserDataManager& record() {
        UserDataManager& r = UserDataManager::getInstance();
        r.setStoreDir(dir);
        r.today = [this] { return date; };
        return r;
    }

    std::filesystem::path storeFile() const { return dir / "QF-Vornhalt.json"; }

    void writeStore(const nlohmann::json& content) {
        std::ofstream(storeFile(), std::ios::binary) << content.dump();
    }
    void writeRaw(const std::string& text) { std::ofstream(storeFile(), std::ios::binary) << text; }
    /// What is on disk now, read through a store object of its own.
    nlohmann::json readStore() const { return LocalStore(dir, "QF-Vornhalt").data(); }

    std::filesystem::path dir;
    std::tm date{};
    std::string logged;
    std::string warned;
    Log::Sink previous;
};

}  // namespace pf
