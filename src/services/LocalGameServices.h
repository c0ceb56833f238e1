#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServices.h"
#include "engine/LocalStore.h"
#include "engine/Timers.h"

namespace pf {

/// The desktop's own game service, chosen by a setting: signs in a local player, keeps the
/// leaderboards and the saved games in two files of the store folder
/// (PinkFlight-leaderboards.json, PinkFlight-savedgames.json, written like the local store)
/// and shows its leaderboards through showBoard.
///
/// Like a real service it answers on a later frame: every notice and callback comes from a
/// timer, never inside the request. Writes reach the disk within the request, so a save just
/// before the app ends is kept. Data read from the files is checked: an entry of the wrong
/// shape is logged and left out.
class LocalGameServices : public GameServices {
  public:
    struct Score {
        std::string player;
        double score = 0;
    };

    /// Names of the two files, without ".json".
    static constexpr const char* LEADERBOARDS_FILE = "PinkFlight-leaderboards";
    static constexpr const char* SAVED_GAMES_FILE = "PinkFlight-savedgames";
    /// Scores kept a board; the screen shows the best BOARD_SHOWN.
    static constexpr std::size_t BOARD_KEPT = 100;
    static constexpr std::size_t BOARD_SHOWN = 10;
    /// How long the service takes to answer.
    static constexpr double ANSWER_MS = 20.0;

    LocalGameServices(Timers& timers, const std::filesystem::path& storeDir);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    [[nodiscard]] bool supported() const override { return true; }
    bool initialise(const std::string& clientId, std::function<void()> initialised) override;
    [[nodiscard]] bool signedIn() const override { return _signedIn; }
    void signIn(std::function<void()> success,
                std::function<void(const std::string&)> failure) override;
    [[nodiscard]] std::optional<ServicePlayer> player() const override;
    void showLeaderboard(const std::string& id) override;
    void submitScore(double score, const std::string& id,
                     std::function<void(bool ok, const std::string& error)> done) override;
    void listSavedGames() override;
    void openSavedGame(const SavedGame& game) override;
    void createSavedGame(const std::string& name) override;
    void saveSavedGame(const SavedGame& game) override;

    /// The best `count` scores of board `id`, highest first.
    [[nodiscard]] std::vector<Score> best(const std::string& id,
                                          std::size_t count = BOARD_SHOWN) const;
    /// The saved games in the file, in the order they were created.
    [[nodiscard]] std::vector<SavedGame> savedGames() const;

    /// Shows the screen of a leaderboard: its id and its best scores.
    std::function<void(const std::string& id, const std::vector<Score>& best)> showBoard;

  private:
    /// Runs `answer` on a later frame, unless this service is gone by then.
    void later(std::function<void()> answer);

    Timers& _timers;
    LocalStore _boards;
    LocalStore _games;
    bool _signedIn = false;
    std::vector<Timers::Id> _pending;
};

}  // namespace pf
