#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "GameFixture.h"

namespace pf::test {
namespace {

/// Orbs earned since the last save are on disk whenever the app may end: in the background,
/// and at every way of closing it.
class SaveOnLeavingTest : public GameFixture {
  protected:
    double storedBalance() {
        std::ifstream in(_storeDir / "QF-Vornhalt.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("boobsCollected") ? j["boobsCollected"].get<double>()
                                                             : -1.0;
    }
    std::filesystem::path _storeDir;
};

TEST_F(SaveOnLeavingTest, TheBalanceIsSavedInTheBackgroundAndAtEveryEnd) {
    struct Case {
        const char* how;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"to the background", [this] { harness->deactivate(); }},
        {"the system's exit notice", [this] { harness->engine().exitNotice.notify(); }},
        {"quitting", [this] { main.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        start(nlohmann::json{{"boobsCollected", 3890}});
        _storeDir = harness->storeDir();
        UserDataManager::getInstance().boobsCollected = 3890.0 + 406.0;  // earned in a run
        EXPECT_EQ(storedBalance(), 3890.0);
        c.leave();
        EXPECT_EQ(storedBalance(), 4296.0);
        TearDown();
        SetUp();
    }
}

TEST_F(SaveOnLeavingTest, NothingIsWrittenBeforeTheRecordHasLoaded) {
    // A game service that never answers keeps the record from loading.
    start(nlohmann::json{{"boobsCollected", 3890}});
    _storeDir = harness->storeDir();
    UserDataManager::getInstance().isLoaded = false;
    UserDataManager::getInstance().boobsCollected = 0.0;
    harness->deactivate();
    main.reset();
    EXPECT_EQ(storedBalance(), 3890.0);
}

}  // namespace
}  // namespace pf::test
