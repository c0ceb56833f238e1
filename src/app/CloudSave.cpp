/*
 * Keeps the player's record in a saved game held by the platform's game services, and falls back
 * to the device's store when that fails. start() hooks save() into the shared UserDataManager,
 * subscribes to the service's notices and asks for the list. From there the notices drive the
 * work: listed() opens an existing game or creates one, and opened() or created() sets _target,
 * the game that saves are written to. A save arriving while there is no _target is only remembered
 * in _savePending and made later. A failure to list, open or create ends in backToLocal().
 */
#include "CloudSave.h"

#include "engine/Log.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {

void logGame(const SavedGame& game) {
    Log::info("GAME: [" + UserDataManager::printable(game.uniqueName) + "] " +
              UserDataManager::printable(game.description));
}

}  // namespace

CloudSave::CloudSave(GameServices& services, std::string savedGameName)
    : _services(services), _savedGameName(std::move(savedGameName)) {}

CloudSave::~CloudSave() {
    UserDataManager& record = UserDataManager::getInstance();
    // This hook captures `this` as well, and the record is a shared instance that can outlive this
    // object.
    record.cloudSave = nullptr;
    // The notices hold `this`.
    _services.setSavedGamesNotices({});
}

void CloudSave::start() {
    UserDataManager& record = UserDataManager::getInstance();
    record.initSaveEngine();
    record.cloudSave = [this](const nlohmann::json& r) { save(r); };
    _started = true;
    // A repeated start() renews the hook and asks for the list again, but installs the notices
    // only once.
    if (!_subscribed) {
        _subscribed = true;
        SavedGamesNotices n;
        n.listed = [this](const std::vector<SavedGame>& games) { listed(games); };
        n.listFailed = [this](const std::string& error) {
            Log::error("SAVED GAMES LOAD ERROR " + error);
            backToLocal("the saved games could not be listed");
        };
        n.opened = [this](const std::vector<SavedGame>& games) { opened(games); };
        n.openFailed = [this](const std::string& error) {
            Log::error("SAVED GAMES OPEN ERROR " + error);
            backToLocal("the saved game could not be opened");
        };
        n.created = [this](const SavedGame& game) { created(game); };
        n.createFailed = [this](const std::string& error) {
            Log::error("SAVED GAMES CREATE ERROR " + error);
            backToLocal("no saved game could be created");
        };
        n.saved = [](const SavedGame& game) {
            Log::info("SAVED GAMES SAVE SUCCESS: " + UserDataManager::printable(game.uniqueName) +
                      " " + UserDataManager::printable(game.description));
        };
        n.saveFailed = [](const std::string& error) {
            // Not retried: the next save writes the whole record again.
            Log::error("SAVED GAMES SAVE ERROR " + error);
        };
        n.chosen = [this](const SavedGame& game) {
            Log::info("SAVED GAMES UI SELECT");
            _target = game;
        };
        n.screenClosed = [] { Log::info("SAVED GAMES UI CLOSED"); };
        _services.setSavedGamesNotices(std::move(n));
    }
    if (_services.signedIn()) {
        _services.listSavedGames();
    }
}

void CloudSave::listed(const std::vector<SavedGame>& games) {
    Log::info("SAVED GAMES LOADED");
    for (const SavedGame& game : games) {
        logGame(game);
    }
    UserDataManager& record = UserDataManager::getInstance();
    // A notice can arrive after backToLocal() has run; acting on it would pull the record back
    // towards the cloud.
    if (record.loadFrom != UserDataManager::LoadFrom::Cloud) {
        return;  // back on the device's store already
    }
    if (!games.empty()) {
        // The first listed, whatever its name.
        _opening = games.front();
        // _opening is set before the request, so opened() finds it even if the notice comes from
        // inside this call.
        _services.openSavedGame(*_opening);
        return;
    }
    _services.createSavedGame(_savedGameName);
    if (record.isLoaded) {
        record.markLoaded();  // the new saved game takes the record as it is
    } else {
        // A player without a saved game keeps the progress of this device.
        record.fillFromLocalStore();
    }
}

void CloudSave::opened(const std::vector<SavedGame>& games) {
    Log::info("SAVED GAMES OPEN SUCCESS");
    UserDataManager& record = UserDataManager::getInstance();
    if (record.loadFrom != UserDataManager::LoadFrom::Cloud) {
        return;
    }
    Log::info("Enyem a regi: " +
              (_opening ? UserDataManager::printable(_opening->contents) : std::string()));
    if (_opening) {
        _target = std::move(_opening);
        // Moving from an optional leaves it engaged, so without the reset a later opened() would
        // take the emptied game as its target.
        _opening.reset();
    }
    for (const SavedGame& game : games) {
        logGame(game);
        Log::info(UserDataManager::printable(game.contents));
        _target = game;  // the last one carried wins
    }
    // With X in _opening, a notice carrying A and B gives B, and an empty one gives X as it was
    // listed. Only with neither, and no earlier target, is this reached.
    if (!_target) {
        backToLocal("the open notice carried no saved game");
        return;
    }
    record.loadFromDocument(_target->contents);
    // _target is set by now, so the save goes out instead of being put off again.
    if (_savePending) {
        _savePending = false;
        record.saveUserData();
    }
}

void CloudSave::created(const SavedGame& game) {
    Log::info("SAVED GAMES CREATE SUCCESS");
    UserDataManager& record = UserDataManager::getInstance();
    if (record.loadFrom != UserDataManager::LoadFrom::Cloud) {
        return;
    }
    _target = game;
    // The save below covers whatever was waiting, so the flag is dropped rather than causing a
    // second one.
    _savePending = false;
    record.saveUserData();
}

void CloudSave::backToLocal(const std::string& why) {
    Log::warning("CLOUD SAVE: " + why + "; the record stays on this device");
    _target.reset();
    _opening.reset();
    UserDataManager& record = UserDataManager::getInstance();
    record.switchBackToLocal();
    // A record already loaded is kept as it is, with the progress made since.
    if (!record.isLoaded) {
        record.loadUserData();
    }
    if (_savePending) {
        _savePending = false;
        record.saveUserData();
    }
}

void CloudSave::save(const nlohmann::json& record) {
    Log::info("SAVING USER DATA TO CLOUD");
    if (!_target) {
        Log::info("CLOUD SAVE: kept until a saved game is open");
        // Only the flag is kept, not this JSON: three early saves become one saveUserData() call
        // once a game is open.
        _savePending = true;
        return;
    }
    // Texts that are not UTF-8 are written with replacement characters rather than lost.
    _target->contents = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    _services.saveSavedGame(*_target);
}

void CloudSave::dump(nlohmann::json& out) const {
    out["started"] = _started;
    out["target"] = _target ? nlohmann::json(_target->uniqueName) : nlohmann::json(nullptr);
    out["savePending"] = _savePending;
}

}  // namespace pf
