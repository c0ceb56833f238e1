/*
 * Writes small settings files into the system's temporary folder, loads each through
 * ServiceSettings::load and checks both the values that come back and what was logged. Each test
 * swaps in a log sink that gathers lines in a local string, runs a table of cases through one
 * loop, then puts the previous sink back and removes its files. The process id in the paths keeps
 * test processes running at the same time apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "services/ServiceSettings.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

TEST(ServiceSettingsTest, AFileThatCannotBeUsedGivesTheDefaultsWithALogLine) {
    const fs::path dir =
        fs::temp_directory_path() / ("pf-settings-" + std::to_string(::getpid()) + "-unusable");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string logged;
    // The sink holds a reference to `logged`, so it must be replaced before that string goes out
    // of scope.
    const Log::Sink previous =
        Log::setSink([&logged](LogLevel, const std::string& line) { logged += line + "\n"; });

    // The brackets balance, so the text is well-formed JSON and only its depth, 100000 against the
    // limit of 64, can be the reason for refusing it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string text;  ///< the file's contents; empty: a folder stands in its place
        const char* line;  ///< part of the expected log line; nullptr: the file is used
    };
    // The refused objects carry the same banner id as the usable one, so a value kept from a
    // half-read file would fail the comparison with the defaults.
    const Case cases[] = {
        {"a usable file", R"({"bannerUnitId": "house_banner"})", nullptr},
        {"nested too deep", R"({"bannerUnitId": "house_banner", "later": )" + deep + "}",
         "is not a JSON object (it nests deeper than 64 levels); using the defaults"},
        {"not JSON", R"({"bannerUnitId": "house_banner")",
         "is not a JSON object (it does not parse); using the defaults"},
        {"a list", R"(["house_banner"])",
         "is not a JSON object (it holds a value of type array); using the defaults"},
        {"a folder", "", "cannot be read (it is a folder); using the defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / c.what;
        if (c.text.empty()) {
            fs::create_directory(file);
        } else {
            // The temporary stream is closed at the end of this statement, so the whole text is on
            // disk before load() opens the file.
            std::ofstream(file, std::ios::binary) << c.text;
        }
        logged.clear();
        const ServiceSettings s = ServiceSettings::load(file);
        if (c.line == nullptr) {
            EXPECT_EQ(s.bannerUnitId, "house_banner");
            EXPECT_EQ(logged, "");
        } else {
            EXPECT_EQ(s.bannerUnitId, ServiceSettings{}.bannerUnitId);
            EXPECT_NE(logged.find(c.line), std::string::npos) << logged;
        }
    }
    // A missing file also gives the defaults, but silently, unlike a folder standing in its place.
    logged.clear();
    EXPECT_EQ(ServiceSettings::load(dir / "missing").bannerUnitId, ServiceSettings{}.bannerUnitId);
    EXPECT_EQ(logged, "");

    Log::setSink(previous);
    fs::remove_all(dir);
}

TEST(ServiceSettingsTest, TheBackendsAndLimitsAreChosenByNameAndRange) {
    const fs::path file =
        fs::temp_directory_path() / ("pf-settings-" + std::to_string(::getpid()) + "-choices");
    std::string logged;
    const Log::Sink previous =
        Log::setSink([&logged](LogLevel, const std::string& line) { logged += line + "\n"; });
    struct Case {
        const char* text;
        ServiceSettings::GameServiceKind service;
        ServiceSettings::AdvertisingKind ads;
        int bannerPx;
        double timeoutMs;
        bool warned;
    };
    using G = ServiceSettings::GameServiceKind;
    using A = ServiceSettings::AdvertisingKind;
    // A refused value leaves the same 100 and 10000 as an empty object, so only `warned` tells the
    // two apart. Naming "none" outright is a valid choice and logs nothing.
    const Case cases[] = {
        {"{}", G::None, A::None, 100, 10000, false},
        {R"({"gameService": "local", "advertising": "developer", "developerBannerPx": 64,
             "serviceStartTimeoutMs": 2500})",
         G::Local, A::Developer, 64, 2500, false},
        {R"({"gameService": "none", "advertising": "none"})", G::None, A::None, 100, 10000, false},
        {R"({"gameService": "cloud"})", G::None, A::None, 100, 10000, true},
        {R"({"advertising": 1})", G::None, A::None, 100, 10000, true},
        {R"({"developerBannerPx": 0})", G::None, A::None, 100, 10000, true},
        {R"({"developerBannerPx": "64"})", G::None, A::None, 100, 10000, true},
        {R"({"serviceStartTimeoutMs": 1e12})", G::None, A::None, 100, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share one path; opening it for writing truncates it, so nothing of a longer
        // earlier text remains.
        std::ofstream(file, std::ios::binary) << c.text;
        logged.clear();
        const ServiceSettings s = ServiceSettings::load(file);
        EXPECT_EQ(s.gameService, c.service);
        EXPECT_EQ(s.advertising, c.ads);
        EXPECT_EQ(s.developerBannerPx, c.bannerPx);
        EXPECT_EQ(s.serviceStartTimeoutMs, c.timeoutMs);
        EXPECT_EQ(!logged.empty(), c.warned) << logged;
    }
    Log::setSink(previous);
    fs::remove(file);
}

}  // namespace
}  // namespace pf
