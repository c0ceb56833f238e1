/*
 * Runs the local game services against a folder and a virtual clock, so that no test waits for
 * real time. Requests return at once and their notices arrive from the timers some frames later,
 * which is why the tests call frames(3) between asking and checking. Scores and saved games are
 * kept as JSON files in the folder, so a second service on the same folder, or a file written by
 * hand beforehand, shows what is stored and how damage is handled.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

#include "../support/FolderAndLog.h"
#include "engine/Timers.h"
#include "services/LocalGameServices.h"
#include "services/ServiceSettings.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

class LocalGameServicesTest : public test::FolderAndLog {
  protected:
    LocalGameServicesTest() : FolderAndLog("pf-local-services") {}
    /// One frame of the game's clock.
    void frame() {
        // The clock moves first, so that the timers see the new time. Three frames make 50 ms,
        // enough for each notice awaited in these tests.
        clock.advance(1000.0 / 60.0);
        timers.update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    /// A service on `dir`, initialised and signed in.
    std::unique_ptr<LocalGameServices> signedIn() {
        // Services are locals of the tests, so they are destroyed before the fixture's timers and
        // clock.
        auto s = std::make_unique<LocalGameServices>(timers, dir);
        bool initialised = false;
        bool in = false;
        // The callbacks hold references to locals of this function, so both must have run before
        // it returns; the frames after each request see to that.
        s->initialise("", [&initialised] { initialised = true; });
        EXPECT_FALSE(initialised);  // never inside the request
        frames(3);
        EXPECT_TRUE(initialised);
        s->signIn([&in] { in = true; }, [](const std::string&) { FAIL(); });
        EXPECT_FALSE(s->signedIn());
        frames(3);
        EXPECT_TRUE(in);
        EXPECT_TRUE(s->signedIn());
        EXPECT_EQ(s->player()->displayName, "LOCAL PLAYER");
        return s;
    }
    void write(const char* file, const std::string& text) {
        std::ofstream(dir / (std::string(file) + ".json"), std::ios::binary) << text;
    }

    // Declared before the timers, which are built on it; members are constructed in this order and
    // destroyed in reverse.
    Clock clock{Clock::Mode::Virtual};
    Timers timers{clock};
};

TEST_F(LocalGameServicesTest, LeaderboardsAndSavedGamesOutliveTheService) {
    {
        auto s = signedIn();
        std::vector<std::string> results;
        // Submitted out of order, so that the sorted result below can't come from keeping the
        // order of arrival.
        for (double score : {300.0, 100.0, 200.0}) {
            s->submitScore(score, "distance", [&results](bool ok, const std::string& error) {
                results.push_back(ok ? "ok" : error);
            });
        }
        // A null callback is allowed: the score is still kept, as the check on "fight" after the
        // restart shows.
        s->submitScore(7, "fight", nullptr);
        EXPECT_TRUE(results.empty());
        frames(3);
        EXPECT_EQ(results, (std::vector<std::string>{"ok", "ok", "ok"}));

        std::vector<SavedGame> created;
        std::vector<SavedGame> saved;
        SavedGamesNotices n;
        n.created = [&created](const SavedGame& g) { created.push_back(g); };
        n.saved = [&saved](const SavedGame& g) { saved.push_back(g); };
        s->setSavedGamesNotices(n);
        s->createSavedGame("org.pinkflight.game_1");
        frames(3);
        ASSERT_EQ(created.size(), 1u);
        // The game from the notice is a copy held by the test. Changing its contents stores
        // nothing until it is handed back to saveSavedGame.
        created[0].contents = R"({"boobsCollected":42})";
        s->saveSavedGame(created[0]);
        // Written within the request: the app may end before the notice.
    }
    // The first service is gone by now, so whatever this one knows was read from the folder.
    auto s = signedIn();
    const auto best = s->best("distance");
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].score, 300);
    EXPECT_EQ(best[2].score, 100);
    EXPECT_EQ(s->best("fight").size(), 1u);

    std::vector<SavedGame> listed;
    std::vector<SavedGame> opened;
    SavedGamesNotices n;
    n.listed = [&listed](const std::vector<SavedGame>& g) { listed = g; };
    n.opened = [&opened](const std::vector<SavedGame>& g) { opened = g; };
    s->setSavedGamesNotices(n);
    s->listSavedGames();
    frames(3);
    ASSERT_EQ(listed.size(), 1u);
    // Listing and opening are separate requests with separate notices; the contents are checked on
    // the opened game.
    s->openSavedGame(listed[0]);
    frames(3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].uniqueName, "org.pinkflight.game_1");
    EXPECT_EQ(opened[0].contents, R"({"boobsCollected":42})");
}

TEST_F(LocalGameServicesTest, TheBoardShowsItsTenBestHighestFirst) {
    auto s = signedIn();
    // Scores run from 10 to 120. The best ten leave out 10 and 20, so the last one shown is 30.
    for (int i = 1; i <= 12; ++i) {
        s->submitScore(i * 10.0, "distance", nullptr);
    }
    std::vector<LocalGameServices::Score> shown;
    std::string shownId;
    // The board is handed to this hook, which must be set before the frames that deliver it.
    s->showBoard = [&](const std::string& id, const std::vector<LocalGameServices::Score>& best) {
        shownId = id;
        shown = best;
    };
    s->showLeaderboard("distance");
    EXPECT_TRUE(shown.empty());
    frames(3);
    EXPECT_EQ(shownId, "distance");
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front().score, 120);
    EXPECT_EQ(shown.back().score, 30);
}

TEST_F(LocalGameServicesTest, DamagedFilesAreLoggedAndReadAsEmpty) {
    struct Case {
        const char* what;
        std::string boards;
        std::string games;
        std::size_t scores;  ///< left on board "distance"
        std::size_t savedGames;
        const char* line;
    };
    // Well-formed JSON, 100 arrays deep, so it is refused for its depth and not for its syntax.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // In the last case the damage is inside the lists, and entries are judged one by one. The
    // numeric player, the text score and the bare 3 are dropped, leaving A's 5; the name with a
    // path and the entry with numeric contents are dropped, leaving "ok".
    const Case cases[] = {
        {"not JSON", "{\"boards\":", "{\"games\":[", 0, 0, "is damaged (it does not parse)"},
        {"nested too deep", "{\"boards\":" + deep + "}", "[1]", 0, 0, "nests deeper than 64"},
        {"wrong shapes",
         R"({"boards": {"distance": [{"player": "A", "score": 5}, {"player": 1, "score": 6},
             {"player": "B", "score": "7"}, 3]}})",
         R"({"games": [{"uniqueName": "ok", "description": "", "contents": "{}"},
             {"uniqueName": "../../escape", "description": "", "contents": "{}"},
             {"uniqueName": "n", "contents": 5}]})",
         1, 1, "leaving out a saved game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case stored a score of its own in this folder, which would otherwise add to
        // the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(LocalGameServices::LEADERBOARDS_FILE, c.boards);
        write(LocalGameServices::SAVED_GAMES_FILE, c.games);
        // Cleared before the service starts, so that a line logged for an earlier case can't
        // satisfy the check.
        logged.clear();
        auto s = signedIn();
        EXPECT_NE(logged.find(c.line), std::string::npos) << logged;
        EXPECT_EQ(s->best("distance").size(), c.scores);
        EXPECT_EQ(s->savedGames().size(), c.savedGames);
        // The service goes on: a new score is kept beside what survived.
        s->submitScore(1, "distance", nullptr);
        // No frames are needed here: the score counts at once, and just the notice waits for the
        // timers.
        EXPECT_EQ(s->best("distance").size(), c.scores + 1);
    }
}

TEST_F(LocalGameServicesTest, ASavedGameNameThatCouldLeaveTheFolderIsRefused) {
    auto s = signedIn();
    std::string error;
    SavedGamesNotices n;
    n.createFailed = [&error](const std::string& e) { error = e; };
    s->setSavedGamesNotices(n);
    s->createSavedGame("../../etc/passwd");
    // The refusal comes through createFailed, as late as any other notice.
    frames(3);
    EXPECT_NE(error.find("refused the saved-game name"), std::string::npos) << error;
    EXPECT_TRUE(s->savedGames().empty());

    const fs::path file = dir / "settings.json";
    for (const char* name : {"../escape", "/abs", ".hidden", "a b", ""}) {
        SCOPED_TRACE(name);
        std::ofstream(file, std::ios::binary) << nlohmann::json{{"savedGameName", name}}.dump();
        logged.clear();
        // A refused name falls back to the default, and the log names the setting. An empty name
        // is refused too.
        EXPECT_EQ(ServiceSettings::load(file).savedGameName, ServiceSettings{}.savedGameName);
        EXPECT_NE(logged.find("\"savedGameName\""), std::string::npos) << logged;
    }
    // Dots and underscores inside a name are accepted; ".hidden" above fails with its dot in
    // front.
    std::ofstream(file, std::ios::binary) << R"({"savedGameName": "com.example.game_1"})";
    EXPECT_EQ(ServiceSettings::load(file).savedGameName, "com.example.game_1");
}

}  // namespace
}  // namespace pf
