#pragma once

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/LocalStore.h"
#include "progress/DailyBoobsCollectData.h"
#include "progress/DeviceSettings.h"

namespace pf {

/// The player record: orb balance, what the player owns and has selected in each store
/// catalogue, the upgrade levels, the missions' progress and today's orb count.
///
/// There is one record for the life of the app, reached through getInstance(); every screen
/// reads and changes its public fields directly and nothing keeps a copy. It starts with the
/// defaults, is filled once from a store (loadUserData() for the device's store) and is
/// written back by saveUserData() at the game's fixed saving moments.
///
/// Stored data is never trusted: a value is taken only when it is a usable number (see
/// usableNumber()); anything else is logged and skipped, leaving the current value.
class UserDataManager {
  public:
    enum class LoadFrom { Local, Cloud };

    /// Name of the device's store; its file is STOREDIR/QF-Vornhalt.json.
    static constexpr const char* STORE_NAME = "QF-Vornhalt";

    /// The one record, created with the defaults on the first call.
    static UserDataManager& getInstance();
    /// Destroys the record so that the next getInstance() starts again from the defaults.
    /// For tests and the harness, which build several games in one process: call it only
    /// between games, when nothing holds a reference to the old record.
    static void resetInstance();

    /// Throws std::logic_error while another record exists: use getInstance().
    UserDataManager();
    ~UserDataManager();
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    /// A stored value as a number: a finite JSON number, or a text that reads whole as a
    /// finite decimal number ("12", "-3.5", "1e3"; not " 12", "12abc", "inf", "nan", "0x1A").
    /// Booleans, null, maps, lists and anything non-finite are not usable.
    static std::optional<double> usableNumber(const nlohmann::json& value);

    /// Folder of the device's store. Set it before the first load, save or direct write;
    /// until then the store is not opened. Without a call, LocalStore::defaultDir() is used.
    void setStoreDir(std::filesystem::path dir);
    /// The device's store, opened on first use and kept for the record's life, so that the
    /// direct writers ("muteSounds", "selectedSkin", "upgrade_2_CURR", ...) and saves share it.
    LocalStore& localStore();
    /// Sets one key of the device's store and flushes it at once (the direct writers).
    void writeLocal(const std::string& key, nlohmann::json value);

    /// With loadFrom Local: fills the record from the device's store, sets isLoaded and calls
    /// onLoaded. With loadFrom Cloud: does nothing.
    void loadUserData();
    /// Fills the record from the device's store whatever loadFrom says (a player without a
    /// cloud saved game keeps the device's progress), sets isLoaded and calls onLoaded.
    void fillFromLocalStore();
    /// Switches the record to the cloud saved game: from now on saves go to cloudSave and
    /// loadUserData() does nothing. The saved-games flow itself lives with the app.
    void initSaveEngine();
    /// Back to the device's store after the cloud saved game could not be listed, opened or
    /// created, so that the game goes on.
    void switchBackToLocal();
    /// Fills the record from the cloud saved game's contents (UTF-8 JSON; empty reads as
    /// "{}", anything that is not a JSON object as "{}" with a log line) by the local load's
    /// rules, except that the selections and the two levels in use come from the device's
    /// store; then sets isLoaded and calls onLoaded.
    void loadFromDocument(const std::string& contents);
    /// Sets isLoaded and calls onLoaded without reading anything (a new cloud saved game
    /// takes the record as it is in memory).
    void markLoaded();
    /// With loadFrom Local: writes the ten keys of toJson() to the device's store and flushes.
    /// With loadFrom Cloud: hands toJson() to cloudSave (logged when none is connected).
    /// "muteSounds", "upgrade_2_CURR" and "upgrade_3_CURR" are never written by a save.
    void saveUserData();
    /// Adds `orbs` to today's count; a count from another day (or none) starts again from
    /// `orbs`. A non-finite amount is logged and ignored.
    void updateDailyBoobsGain(double orbs);

    /// The record as saved: "boobsCollected", "skinsData", "selectedSkin", "bgsData",
    /// "selectedBg", "upgradesData", "musicData", "selectedMusicId", "missionsData" and
    /// "dailyBoobsCollectData" (an empty object while empty).
    [[nodiscard]] nlohmann::json toJson() const;
    /// Adds toJson()'s members plus "isLoaded" and "loadFrom" ("local" or "cloud") to `out`.
    void dump(nlohmann::json& out) const;

    /// Where the record lives; goes from Local to Cloud at most once.
    LoadFrom loadFrom = LoadFrom::Local;
    /// True once the record has been filled from a store; never set back.
    bool isLoaded = false;
    /// The orb balance (a real number; displays round it down).
    double boobsCollected = 0;
    /// Selected ids; "" stands for "character_normal", "bg_normal" and "rosmelt".
    std::string selectedSkin;
    std::string selectedBg;
    std::string selectedMusicId = "rosmelt";
    /// Ownership maps: 0 locked, 1 owned, 2 owned and selected (one entry at 2).
    std::map<std::string, double> skinsData;
    std::map<std::string, double> bgsData;
    std::map<std::string, double> musicData;
    /// "upgrade_1" (orb-gain level), "upgrade_2_MAX"/"upgrade_2_CURR" (lift speed),
    /// "upgrade_3_MAX"/"upgrade_3_CURR" (drop speed).
    std::map<std::string, double> upgradesData;
    /// "missionNStage" (0-based stage index) and "missionNProgress", N = 1..4.
    std::map<std::string, double> missionsData;
    DailyBoobsCollectData dailyBoobsCollectData;
    /// The device's comfort settings; never part of a save (see DeviceSettings).
    DeviceSettings settings;

    /// Called after every completed load; the application root starts the music and enables
    /// the home screen's buttons from it.
    std::function<void()> onLoaded;
    /// The device's local date; defaults to the system clock in local time.
    std::function<std::tm()> today;
    /// Writes a saved record to the cloud saved game while loadFrom is Cloud.
    std::function<void(const nlohmann::json&)> cloudSave;

    /// `text` as a log line may show it: printable ASCII, others as '?', cut after 4096
    /// characters with its length.
    [[nodiscard]] static std::string printable(const std::string& text);

    /// Today's local date, through `today` when it is set.
    [[nodiscard]] std::tm currentDate() const;
    /// Today's orb count, 0 when the daily map is from another day.
    [[nodiscard]] double todaysCount() const {
        return dailyBoobsCollectData.countsFor(currentDate())
                   ? dailyBoobsCollectData.todaysBoobsCollected
                   : 0.0;
    }

  private:
    /// Fills the fields from `source` (the device's store or a cloud document); the
    /// selections and the levels in use always come from the device's store.
    void fill(const nlohmann::json& source);
    void finishLoading();
    void loadDaily(const nlohmann::json& source, const std::tm& date);
    void loadOwnership(const nlohmann::json& source, const char* mapKey, const char* selectionKey,
                       const char* defaultId, std::map<std::string, double>& data,
                       std::string& selected);
    void loadNumbers(const nlohmann::json* stored, const char* mapKey,
                     std::map<std::string, double>& data);
    /// The map under `key` of `source`; null when it is missing or (logged) not a map.
    static const nlohmann::json* mapIn(const nlohmann::json& source, const char* key);

    std::filesystem::path _storeDir;
    bool _storeDirSet = false;
    std::unique_ptr<LocalStore> _store;

    static std::unique_ptr<UserDataManager> _instance;
    static UserDataManager* _live;
};

}  // namespace pf
