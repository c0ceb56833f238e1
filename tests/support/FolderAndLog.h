#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace pf::test {

/// A test with a fresh folder of its own (named after the process and the test, removed at
/// the end) and every log line kept in `logged`, one a line.
class FolderAndLog : public ::testing::Test {
  protected:
    /// `prefix` starts the folder's name in the system's temporary folder.
    explicit FolderAndLog(std::string prefix) : _prefix(std::move(prefix)) {}

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (_prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        previous =
            Log::setSink([this](LogLevel, const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        Log::setSink(previous);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::string logged;
    Log::Sink previous;

  private:
    std::string _prefix;
};

}  // namespace pf::test
