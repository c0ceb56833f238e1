/*
 * Runs the game on the desktop's file-based game service to check that a saved game outlives a
 * restart and that the score boards show what was submitted. The folder kept stands in for the
 * player's disk between two starts: startOnKeptFiles copies it into the new game's store folder,
 * and endAndKeepFiles copies that folder back before the game goes. A second start needs
 * GameFixture::SetUp in between, not this class's own SetUp, which would empty the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "services/LocalGameServices.h"

namespace pf::test {
namespace {

namespace fs = std::filesystem;

/// The game on the desktop's own game service, wired as the binary wires it.
class LocalGameServicesGameTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Only a recipe is set here; the service is built when a game starts, on that game's own
        // timers and store folder.
        makeServices = [this](Harness& h) {
            auto s = std::make_unique<LocalGameServices>(h.engine().timers(), h.storeDir());
            s->showBoard = [this](const std::string& id,
                                  const std::vector<LocalGameServices::Score>& best) {
                std::vector<std::pair<std::string, double>> rows;
                for (const auto& b : best) {
                    rows.emplace_back(b.player, b.score);
                }
                // main is looked up when a board is shown and not when the service is built, so
                // the call reaches the game running at that moment. The rows keep the order in
                // which the service hands them over.
                main->showLeaderboardScreen(id, rows);
            };
            return s;
        };
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder. Ids are used again in time, so a leftover folder is removed first.
        kept = fs::temp_directory_path() /
               ("pf-local-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(kept);
        fs::create_directories(kept);
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(kept);
    }
    /// Starts on the files kept from an earlier start (if any) and waits for the sign-in.
    void startOnKeptFiles(const std::function<void(nlohmann::json&)>& changeStore = nullptr) {
        startWith([this, &changeStore](const fs::path& storeFile) {
            for (const auto& e : fs::directory_iterator(kept)) {
                // On a first start the folder is empty and nothing is copied.
                fs::copy_file(e.path(), storeFile.parent_path() / e.path().filename());
            }
            if (changeStore) {
                // Only the device's store is changed, not the saved game beside it, which lets a
                // test make the two disagree.
                nlohmann::json store = LocalStore(storeFile.parent_path(), "QF-Vornhalt").data();
                changeStore(store);
                std::ofstream(storeFile) << store.dump();
            }
        });
        harness->ms(300);
    }
    /// Ends the game and keeps its files for the next start.
    void endAndKeepFiles() {
        const fs::path dir = harness->storeDir();
        // The game ends before its files are copied, so it can no longer change them. The harness
        // goes only afterwards, because the folder being read is its own.
        main.reset();
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const auto& e : fs::directory_iterator(dir)) {
            fs::copy_file(e.path(), kept / e.path().filename());
        }
        harness.reset();
        // The record lives in a single shared instance. Left alone, it would carry the values over
        // in memory and the next start would prove nothing about the files.
        UserDataManager::resetInstance();
    }

    fs::path kept;
};

TEST_F(LocalGameServicesGameTest,
       TheSavedGameCarriesTheRecordToTheNextStartWithTheDevicesSelections) {
    startOnKeptFiles();
    auto d = dump();
    EXPECT_EQ(d["services"]["signedIn"], true);
    EXPECT_EQ(d["services"]["cloud"]["target"], "org.pinkflight.game_1");
    EXPECT_EQ(d["record"]["loadFrom"], "cloud");
    EXPECT_EQ(d["home"]["buttons"]["playBtn"]["enabled"], true);
    UserDataManager& r = UserDataManager::getInstance();
    r.boobsCollected = 555;
    // In skinsData the selected skin is marked 2 and one that is merely owned 1.
    r.skinsData["character_pink"] = 2;
    r.skinsData["character_normal"] = 1;
    r.selectedSkin = "character_pink";
    r.writeLocal("selectedSkin", "character_pink");
    r.saveUserData();
    harness->ms(100);
    EXPECT_TRUE(logged("SAVED GAMES SAVE SUCCESS: org.pinkflight.game_1 "));
    endAndKeepFiles();

    // The device's store says another skin than the saved game and has lost its balance.
    GameFixture::SetUp();  // the kept files stay
    startOnKeptFiles([](nlohmann::json& store) {
        store["selectedSkin"] = "character_normal";
        store["boobsCollected"] = 0;
    });
    d = dump();
    EXPECT_EQ(d["record"]["loadFrom"], "cloud");
    // The balance comes from the saved game, 555 against the store's 0, but the choice of skin
    // comes from the device. The marks must follow that choice, so the normal skin rises to 2 and
    // the pink one falls to 1.
    EXPECT_EQ(d["record"]["boobsCollected"], 555);
    EXPECT_EQ(d["record"]["selectedSkin"], "character_normal");
    EXPECT_EQ(d["record"]["skinsData"]["character_normal"], 2);
    EXPECT_EQ(d["record"]["skinsData"]["character_pink"], 1);
    EXPECT_TRUE(logged("SAVED GAMES OPEN SUCCESS"));
}

TEST_F(LocalGameServicesGameTest, AHighScoreButtonShowsTheBoardsTenBestUntilTheBackKey) {
    startOnKeptFiles();
    // The scores run from 1050 to 12050, lowest first, so the board has to sort them. They are
    // shown divided by 100 and cut: 12050 reads 120 m. The tenth best is 3050, or 30 m, and the
    // two lowest drop out.
    for (int i = 1; i <= 12; ++i) {
        main->submitScore(i * 1000.0 + 50.0, RunHost::Leaderboard::Distance);
    }
    // The fight score goes to a board of its own and is shown as it is, without a unit.
    main->submitScore(31, RunHost::Leaderboard::Fight);
    harness->ms(100);
    tapOn("highScoreBtn1");
    harness->ms(600);
    auto d = dump();
    EXPECT_EQ(d["popupsOnStage"], nlohmann::json::array({"leaderboardPopup"}));
    const auto& rows = d["leaderboardPopup"]["rows"];
    EXPECT_EQ(d["leaderboardPopup"]["title"], "DISTANCE");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]["rank"], "1.");
    EXPECT_EQ(rows[0]["score"], "120 m");
    EXPECT_EQ(rows[9]["score"], "30 m");
    EXPECT_EQ(rows[0]["player"], "LOCAL PLAYER");
    EXPECT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];

    harness->engine().pressBack();
    harness->ms(600);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    EXPECT_EQ(dump()["state"], "HomePageState");

    tapOn("highScoreBtn2");
    harness->ms(600);
    d = dump();
    EXPECT_EQ(d["leaderboardPopup"]["title"], "CANCER BEATDOWN");
    ASSERT_EQ(d["leaderboardPopup"]["rows"].size(), 1u);
    EXPECT_EQ(d["leaderboardPopup"]["rows"][0]["score"], "31");
    // The first board was closed with the back key; this one is closed with its button, so both
    // ways out are covered.
    tapOn("leaderboardCloseBtn");
    harness->ms(600);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
}

}  // namespace
}  // namespace pf::test
