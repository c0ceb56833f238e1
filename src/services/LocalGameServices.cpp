/*
 * Answers the game's service requests from two JSON stores, one for leaderboards and one for saved
 * games. The constructor first reduces both stores to entries of a known shape, and best() and
 * savedGames() then read fields without testing them again. Requests that change data do so at
 * once and flush, and only their outcome waits for the timer set through later(); signing in,
 * listing, opening and showing a board do their whole work in that timer. The signed-in flag gates
 * scores and listing, but not opening, creating or saving a game.
 */
#include "LocalGameServices.h"

#include <algorithm>
#include <cmath>

#include "ServiceSettings.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace pf {

namespace {

const ServicePlayer kLocalPlayer{"local", "LOCAL PLAYER", "local"};

/// The entries of `store`'s list under `key`; anything else there is logged and left out.
const nlohmann::json& listIn(LocalStore& store, const char* key) {
    // Null is replaced without a warning, while a value of another kind is logged first. The empty
    // list is stored before the return, so callers can iterate the result without a check.
    if (!store.get(key).is_array()) {
        if (!store.get(key).is_null()) {
            Log::warning(std::string("LOCAL GAME SERVICES: ") + store.name() + "." + key + " (" +
                         JsonLimits::describe(store.get(key)) + ") is not a list; read as empty");
        }
        store.set(key, nlohmann::json::array());
    }
    return store.get(key);
}

}  // namespace

LocalGameServices::LocalGameServices(Timers& timers, const std::filesystem::path& storeDir)
    : _timers(timers), _boards(storeDir, LEADERBOARDS_FILE), _games(storeDir, SAVED_GAMES_FILE) {
    // Shapes are checked once here, so everything later works on clean data.
    const nlohmann::json& stored = _boards.get("boards");
    if (!stored.is_null() && !stored.is_object()) {
        Log::warning("LOCAL GAME SERVICES: the leaderboards (" + JsonLimits::describe(stored) +
                     ") are not a map; read as empty");
    }
    // The checked map is built aside and stored after the loop, so the store is not changed while
    // its entries are being read.
    nlohmann::json boards = nlohmann::json::object();
    if (stored.is_object()) {
        for (const auto& [id, entries] : stored.items()) {
            nlohmann::json kept = nlohmann::json::array();
            if (!entries.is_array()) {
                Log::warning("LOCAL GAME SERVICES: leaderboard " + JsonLimits::describe(id) +
                             " is not a list; read as empty");
            } else {
                for (const nlohmann::json& e : entries) {
                    // The order of the tests matters: operator[] on a const object needs the key
                    // to exist, so contains() comes first. NaN has to stay out because it would
                    // break the ordering that best() sorts by.
                    if (e.is_object() && e.contains("score") && e["score"].is_number() &&
                        std::isfinite(e["score"].get<double>()) && e.contains("player") &&
                        e["player"].is_string()) {
                        kept.push_back(e);
                    } else {
                        Log::warning("LOCAL GAME SERVICES: leaving out a score of " +
                                     JsonLimits::describe(id) + " (" + JsonLimits::describe(e) +
                                     ")");
                    }
                }
            }
            // A board that was not a list keeps its id with an empty list, so every value in the
            // map is an array afterwards.
            boards[id] = kept;
        }
    }
    _boards.set("boards", boards);

    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& g : listIn(_games, "games")) {
        // savedGames() reads all three fields as strings and get() throws on another type, so an
        // entry lacking one of them is dropped whole.
        const bool ok = g.is_object() && g.contains("uniqueName") && g["uniqueName"].is_string() &&
                        ServiceSettings::safeSavedGameName(g["uniqueName"].get<std::string>()) &&
                        g.contains("description") && g["description"].is_string() &&
                        g.contains("contents") && g["contents"].is_string();
        if (ok) {
            kept.push_back(g);
        } else {
            Log::warning("LOCAL GAME SERVICES: leaving out a saved game (" +
                         JsonLimits::describe(g) + ")");
        }
    }
    _games.set("games", kept);
}

LocalGameServices::~LocalGameServices() {
    // The waiting answers capture `this`, so they must not run once the object is gone.
    for (const Timers::Id id : _pending) {
        _timers.cancel(id);
    }
}

void LocalGameServices::later(std::function<void()> answer) {
    // Ids of timers that are no longer pending are dropped at each new request, which keeps the
    // list from growing with the number of requests.
    std::erase_if(_pending, [this](Timers::Id id) { return !_timers.pending(id); });
    _pending.push_back(_timers.after(ANSWER_MS, std::move(answer)));
}

bool LocalGameServices::initialise(const std::string& /*clientId*/,
                                   std::function<void()> initialised) {
    Log::info("LOCAL GAME SERVICES: files in " + _boards.file().parent_path().string());
    later([cb = std::move(initialised)] {
        if (cb) {
            cb();
        }
    });
    return true;
}

// The local sign-in has no failing path, so the failure callback is not used. The flag changes in
// the timer, not in the request: a score submitted straight after this call is still refused as
// "not signed in". It is set before the callback runs, so player() already has a value there.
void LocalGameServices::signIn(std::function<void()> success,
                               std::function<void(const std::string&)> /*failure*/) {
    later([this, cb = std::move(success)] {
        _signedIn = true;
        if (cb) {
            cb();
        }
    });
}

std::optional<ServicePlayer> LocalGameServices::player() const {
    return _signedIn ? std::optional<ServicePlayer>(kLocalPlayer) : std::nullopt;
}

// An unknown board gives an empty list. The sort is stable, so equal scores stay in the order they
// were stored: with 50, 80, 80 and a count of 2, the result is the two 80s, the older one first.
std::vector<LocalGameServices::Score> LocalGameServices::best(const std::string& id,
                                                              std::size_t count) const {
    std::vector<Score> scores;
    const nlohmann::json& boards = _boards.get("boards");
    if (const auto it = boards.find(id); it != boards.end()) {
        for (const nlohmann::json& e : *it) {
            scores.push_back({e["player"].get<std::string>(), e["score"].get<double>()});
        }
    }
    std::stable_sort(scores.begin(), scores.end(),
                     [](const Score& a, const Score& b) { return a.score > b.score; });
    if (scores.size() > count) {
        scores.resize(count);
    }
    return scores;
}

void LocalGameServices::showLeaderboard(const std::string& id) {
    // The scores are read when the timer fires, so one submitted in the meantime is included.
    later([this, id] {
        if (showBoard) {
            showBoard(id, best(id));
        } else {
            Log::info("LOCAL GAME SERVICES: no screen for leaderboard " + JsonLimits::describe(id));
        }
    });
}

void LocalGameServices::submitScore(double score, const std::string& id,
                                    std::function<void(bool, const std::string&)> done) {
    // An empty error means success; the same text later decides the `ok` flag given to `done`.
    std::string error;
    if (!_signedIn) {
        error = "not signed in";
    } else if (!std::isfinite(score)) {
        error = "the score is not a finite number";
    } else {
        nlohmann::json boards = _boards.get("boards");
        // operator[] adds a null entry for a board id not seen before, and the check below turns
        // it into a list.
        nlohmann::json& board = boards[id];
        if (!board.is_array()) {
            board = nlohmann::json::array();
        }
        board.push_back({{"player", kLocalPlayer.displayName}, {"score", score}});
        // With 100 scores kept, the new one makes 101 and the lowest is erased. That can be the
        // new score itself, which is still reported as a success; among equal lowest scores the
        // oldest goes.
        if (board.size() > BOARD_KEPT) {
            // The lowest goes: the file stays small however long the player plays.
            auto lowest =
                std::min_element(board.begin(), board.end(), [](const auto& a, const auto& b) {
                    return a["score"].template get<double>() < b["score"].template get<double>();
                });
            board.erase(lowest);
        }
        _boards.set("boards", std::move(boards));
        // When the write fails, the caller gets an error although the score stays in the store's
        // data and best() still counts it.
        if (!_boards.flush()) {
            error = "the leaderboards could not be written";
        }
    }
    later([cb = std::move(done), error] {
        if (cb) {
            cb(error.empty(), error);
        }
    });
}

std::vector<SavedGame> LocalGameServices::savedGames() const {
    std::vector<SavedGame> games;
    for (const nlohmann::json& g : _games.get("games")) {
        games.push_back({g["uniqueName"].get<std::string>(), g["description"].get<std::string>(),
                         g["contents"].get<std::string>()});
    }
    return games;
}

void LocalGameServices::listSavedGames() {
    // The sign-in state is tested when the timer fires, so a list requested while a sign-in is
    // waiting can still succeed.
    later([this] {
        if (!_signedIn) {
            if (_notices.listFailed) {
                _notices.listFailed("not signed in");
            }
        } else if (_notices.listed) {
            _notices.listed(savedGames());
        }
    });
}

void LocalGameServices::openSavedGame(const SavedGame& game) {
    // Only the name is taken from the request. The notice carries the stored game, so a
    // description or contents passed in are ignored.
    later([this, name = game.uniqueName] {
        for (const SavedGame& g : savedGames()) {
            if (g.uniqueName == name) {
                if (_notices.opened) {
                    _notices.opened({g});
                }
                // Returning here keeps openFailed from following a match, also when no opened
                // notice is set.
                return;
            }
        }
        if (_notices.openFailed) {
            _notices.openFailed("no saved game of that name");
        }
    });
}

void LocalGameServices::createSavedGame(const std::string& name) {
    std::string error;
    SavedGame game{name, "", ""};
    // The constructor applies the same name rule, so a name let through here without it would be
    // dropped at the next start.
    if (!ServiceSettings::safeSavedGameName(name)) {
        error = "refused the saved-game name " + JsonLimits::describe(name);
    } else {
        bool exists = false;
        for (const SavedGame& g : savedGames()) {
            if (g.uniqueName == name) {
                // A name that exists already is answered with the stored game, contents included,
                // and nothing is written. Creating is therefore repeatable and does not empty a
                // game.
                game = g;
                exists = true;
            }
        }
        if (!exists) {
            nlohmann::json games = _games.get("games");
            games.push_back({{"uniqueName", name}, {"description", ""}, {"contents", ""}});
            _games.set("games", std::move(games));
            if (!_games.flush()) {
                error = "the saved games could not be written";
            }
        }
    }
    later([this, game, error] {
        if (!error.empty()) {
            if (_notices.createFailed) {
                _notices.createFailed(error);
            }
        } else if (_notices.created) {
            _notices.created(game);
        }
    });
}

void LocalGameServices::saveSavedGame(const SavedGame& game) {
    // The error starts as "not found" and is replaced only when a name matches.
    std::string error = "no saved game of that name";
    nlohmann::json games = _games.get("games");
    for (nlohmann::json& g : games) {
        if (g["uniqueName"] == game.uniqueName) {
            // Only the contents are stored; the description in the file stays as it was, while the
            // saved notice returns the game as it was passed in.
            g["contents"] = game.contents;
            _games.set("games", std::move(games));
            error = _games.flush() ? "" : "the saved games could not be written";
            // `games` has been moved from and `g` referred into it, so the loop must end here.
            break;
        }
    }
    later([this, game, error] {
        if (!error.empty()) {
            if (_notices.saveFailed) {
                _notices.saveFailed(error);
            }
        } else if (_notices.saved) {
            _notices.saved(game);
        }
    });
}

}  // namespace pf
