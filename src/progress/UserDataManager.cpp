/*
 * Builds the player record with its defaults, fills it from the device's store or from a cloud
 * document, and turns it back into JSON for saving. Both sources pass through fill(), which hands
 * each part to a loader that checks the stored values, and finishLoading() then announces the
 * result. The maps' keys are laid down by the constructor, and the loaders look up just those keys
 * in the stored data. loadFrom decides whether a save goes to the store or to the cloudSave
 * callback. Loads, saves and direct writes share one LocalStore, opened on first use, so the
 * folder has to be set before any of them.
 */
#include "progress/UserDataManager.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace pf {

std::unique_ptr<UserDataManager> UserDataManager::_instance;
// The record now alive, whoever built it. The constructor refuses a second one through this
// pointer, so a record built directly also makes getInstance() throw while it exists.
UserDataManager* UserDataManager::_live = nullptr;

namespace {

// These ids are also the keys of the stored map. Renaming one leaves its stored value unread, and
// the item starts again at its default.
const char* const kSkinIds[] = {
    "character_normal",     "character_pink",      "character_gamers",   "character_ruvendash",
    "character_plenxo",     "character_hesperund", "character_ombrik",   "character_quorvel",
    "character_wobrinth",   "character_yarbo",     "character_sopharin", "character_pirreNovak",
    "character_tolvane",    "character_felgrim",   "character_nolquist", "character_orvello",
    "character_crumbolt",   "character_tebrell",   "character_lindquor", "character_wendrix",
    "character_ketterbane", "character_zorbu",     "character_dallowyn", "character_zephrona",
    "character_dravenkoll", "character_ulverHame",
};

const char* const kMusicIds[] = {
    "rosmelt",
    "zintaro",
    "hobvale",
    "selquine",
    "tamblewick",
    "quillfen_ventro",
    "quillfen_crandle",
    "quillfen_mistrove",
    "quillfen_yarrowbyne_olvast",
    "quillfen_x_peldrane_grivets",
};

// Stage and progress are separate flat entries of one map, so loadNumbers() can read them like any
// other numbers.
const char* const kMissionKeys[] = {
    "mission1Stage", "mission1Progress", "mission2Stage", "mission2Progress",
    "mission3Stage", "mission3Progress", "mission4Stage", "mission4Progress",
};

const char* typeName(const nlohmann::json& value) {
    return value.type_name();
}

/// Stored values come from outside: the line shows a short description, never the value.
void logSkipped(const std::string& where, const nlohmann::json& value) {
    Log::warning("USER DATA: skipping stored " + where + " (" + JsonLimits::describe(value) +
                 " is not a finite number)");
}

}  // namespace

std::string UserDataManager::printable(const std::string& text) {
    constexpr std::size_t kShown = 4096;
    std::string out;
    out.reserve(std::min(text.size(), kShown));
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (text.size() > kShown) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

UserDataManager& UserDataManager::getInstance() {
    if (!_instance) {
        _instance.reset(new UserDataManager());
    }
    return *_instance;
}

void UserDataManager::resetInstance() {
    // Destroying the record clears _live through the destructor; without that the next
    // getInstance() would throw.
    _instance.reset();
}

// Creates each key that a load can fill. A stored id that is not listed here is ignored by the
// loaders and is therefore absent from the next toJson(). A new item needs its id here and nothing
// in old records: it keeps the default set here.
UserDataManager::UserDataManager() {
    if (_live != nullptr) {
        throw std::logic_error("UserDataManager... use getInstance()");
    }
    _live = this;

    for (const char* id : kSkinIds) {
        skinsData[id] = 0;
    }
    // The loop has locked every skin; these lines then open the starting ones, with exactly one at
    // 2, the selected state. The backgrounds and the music follow the same rule.
    skinsData["character_normal"] = 2;
    skinsData["character_pink"] = 1;

    bgsData = {{"bg_normal", 2}, {"bg_island", 0}, {"bg_stage", 0}};

    for (const char* id : kMusicIds) {
        musicData[id] = 0;
    }
    musicData["rosmelt"] = 2;

    upgradesData = {{"upgrade_1", 10},
                    {"upgrade_2_MAX", 0},
                    {"upgrade_2_CURR", 0},
                    {"upgrade_3_MAX", 0},
                    {"upgrade_3_CURR", 0}};

    for (const char* key : kMissionKeys) {
        missionsData[key] = 0;
    }
}

UserDataManager::~UserDataManager() {
    if (_live == this) {
        _live = nullptr;
    }
}

// Numbers are converted directly, while texts must be consumed to their last character. "12abc"
// reads 12 but leaves "abc", so peek() finds more and the text is refused. "1e999" overflows and
// sets the fail state.
std::optional<double> UserDataManager::usableNumber(const nlohmann::json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        // Classic locale: the decimal point is '.' whatever the device's language.
        std::istringstream in(value.get<std::string>());
        // noskipws makes a leading blank fail instead of being passed over.
        in.imbue(std::locale::classic());
        in >> std::noskipws >> number;
        if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// Setting the same folder again keeps the open store. Another folder closes it, which ends the
// life of any reference got from localStore(); the record's own fields stay as they are until the
// next load.
void UserDataManager::setStoreDir(std::filesystem::path dir) {
    if (_store && dir != _storeDir) {
        Log::warning("USER DATA: store folder changed after the store was opened; reopening");
        _store.reset();
    }
    _storeDir = std::move(dir);
    _storeDirSet = true;
}

LocalStore& UserDataManager::localStore() {
    if (!_store) {
        if (!_storeDirSet) {
            _storeDir = LocalStore::defaultDir();
            _storeDirSet = true;
        }
        _store = std::make_unique<LocalStore>(_storeDir, STORE_NAME);
    }
    return *_store;
}

// Changes the store alone: the matching field of the record is not touched here.
void UserDataManager::writeLocal(const std::string& key, nlohmann::json value) {
    LocalStore& store = localStore();
    store.set(key, std::move(value));
    store.flush();
}

std::tm UserDataManager::currentDate() const {
    if (today) {
        return today();
    }
    const std::time_t now = std::time(nullptr);
    // localtime() returns a pointer to storage that later calls may overwrite, so the result is
    // copied out at once.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        Log::error("USER DATA: the device's local date is unavailable");
        // An all-zero date has day 0, which no calendar day has, so a count stored on a real day
        // does not match it.
        return std::tm{};
    }
    return *local;
}

// Returns a pointer into `source` itself, not a copy, so it is valid only while `source` lives
// unchanged. A missing or null entry is normal and passes silently; another wrong type is logged.
const nlohmann::json* UserDataManager::mapIn(const nlohmann::json& source, const char* key) {
    const auto it = source.find(key);
    if (it == source.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_object()) {
        Log::warning(std::string("USER DATA: skipping stored ") + key + " (" + typeName(*it) +
                     " where a map belongs)");
        return nullptr;
    }
    return &*it;
}

// Unlike the other loaders, this one does not keep the current value when stored data is missing
// or unusable: the count starts again for `date`. Months count from 0 as in std::tm, so 15 March
// is stored as month 2, day 15.
void UserDataManager::loadDaily(const nlohmann::json& source, const std::tm& date) {
    const DailyBoobsCollectData fresh = DailyBoobsCollectData::forDay(date, 0);
    const nlohmann::json* stored = mapIn(source, "dailyBoobsCollectData");
    if (stored == nullptr) {
        dailyBoobsCollectData = fresh;
        return;
    }
    auto number = [stored](const char* key) -> std::optional<double> {
        const auto it = stored->find(key);
        return it == stored->end() ? std::nullopt : usableNumber(*it);
    };
    const std::optional<double> month = number("month");
    const std::optional<double> day = number("day");
    const std::optional<double> count = number("todaysBoobsCollected");
    // Comparing the stored numbers with today's whole ones also rejects fractions and
    // out-of-range values before they are narrowed to int.
    if (!month || !day || !count || *month != date.tm_mon || *day != date.tm_mday) {
        dailyBoobsCollectData = fresh;
        return;
    }
    dailyBoobsCollectData = {false, date.tm_mon, date.tm_mday, *count};
}

// Merges a stored ownership map into `data` and settles which entry is selected. The selection is
// read from the device's store even when `source` is a cloud document, and it outranks the
// numbers. With character_normal stored at 2, character_pink at 1 and selectedSkin
// "character_pink", the result is normal 1, pink 2. Without a stored map neither the numbers nor
// the selection change.
void UserDataManager::loadOwnership(const nlohmann::json& source, const char* mapKey,
                                    const char* selectionKey, const char* defaultId,
                                    std::map<std::string, double>& data, std::string& selected) {
    const nlohmann::json* stored = mapIn(source, mapKey);
    if (stored == nullptr) {
        return;
    }
    // No selection and an empty one differ: with none, the entry at 2 decides; an empty one names
    // the default item.
    std::optional<std::string> selection;
    const nlohmann::json& storedSelection = localStore().get(selectionKey);
    if (storedSelection.is_string()) {
        selection = storedSelection.get<std::string>();
    } else if (!storedSelection.is_null()) {
        Log::warning(std::string("USER DATA: ignoring stored ") + selectionKey + " (" +
                     typeName(storedSelection) + " where a text belongs)");
    }
    // A stored "" is the default item, as every reader takes it; without this a saved
    // untouched record would come back with no entry selected.
    const std::string selectedKey =
        selection && selection->empty() ? std::string(defaultId) : selection.value_or("");

    // Points at a key inside `data`. It stays valid because the loops change values and never add
    // or remove entries.
    const std::string* chosen = nullptr;
    for (auto& [key, value] : data) {
        const auto it = stored->find(key);
        if (it == stored->end()) {
            continue;  // e.g. an item newer than the stored record: keeps its default
        }
        const std::optional<double> number = usableNumber(*it);
        if (!number) {
            logSkipped(std::string(mapKey) + "." + key, *it);
            continue;
        }
        value = *number;
        if (selection) {
            if (key == selectedKey) {
                value = 2;
                // Keeps the text as stored, so "" stays "" although the default entry was matched.
                selected = *selection;
                chosen = &key;
            } else if (value == 2) {
                value = 1;
            }
        } else if (value == 2) {
            // Several entries at 2 and no selection stored: the first in key order wins.
            if (chosen == nullptr) {
                selected = key;
                chosen = &key;
            } else {
                value = 1;
            }
        }
    }
    // The pass below measures the other entries against the chosen one and prints its key, so it
    // cannot run without one.
    if (chosen == nullptr) {
        return;
    }
    // Entries that were not read (missing or unusable) may still hold 2 from before; one
    // entry per map is selected.
    for (auto& [key, value] : data) {
        // If the stored map holds just character_pink at 2 and no selection is stored,
        // character_normal still has its default 2 and is lowered to 1 here.
        if (value == 2 && &key != chosen) {
            Log::warning(std::string("USER DATA: ") + mapKey + "." + key +
                         " was selected besides " + *chosen + "; lowered to owned");
            value = 1;
        }
    }
}

// Overwrites the entries that have a usable stored number; the others keep what they hold, so a
// partial map is fine.
void UserDataManager::loadNumbers(const nlohmann::json* stored, const char* mapKey,
                                  std::map<std::string, double>& data) {
    if (stored == nullptr) {
        return;
    }
    for (auto& [key, value] : data) {
        const auto it = stored->find(key);
        if (it == stored->end()) {
            continue;
        }
        if (const std::optional<double> number = usableNumber(*it)) {
            value = *number;
        } else {
            logSkipped(std::string(mapKey) + "." + key, *it);
        }
    }
}

void UserDataManager::loadUserData() {
    if (loadFrom != LoadFrom::Local) {
        return;  // the cloud saved game loads the record
    }
    fillFromLocalStore();
}

void UserDataManager::fillFromLocalStore() {
    Log::info("LOADING USER DATA FROM LOCAL STORE");
    fill(localStore().data());
    Log::info("USER DATA LOADED FROM LOCAL STORE");
    finishLoading();
}

// Reads part by part, so one bad value costs just that value and not the whole load. currentDate()
// is asked once, and the daily count is judged against that single date.
void UserDataManager::fill(const nlohmann::json& source) {
    const LocalStore& store = localStore();
    if (const auto it = source.find("boobsCollected"); it != source.end() && !it->is_null()) {
        if (const std::optional<double> number = usableNumber(*it)) {
            boobsCollected = *number;
        } else {
            logSkipped("boobsCollected", *it);
        }
    }

    loadDaily(source, currentDate());
    loadOwnership(source, "skinsData", "selectedSkin", "character_normal", skinsData, selectedSkin);
    const nlohmann::json* upgrades = mapIn(source, "upgradesData");
    // The address comparison tells whether `source` is the device's own record. If so, the
    // separate level keys apply even without a stored map; a cloud document without a map leaves
    // the upgrades untouched.
    if (upgrades != nullptr || &source == &store.data()) {
        // The map has to be read first, since the loop below overwrites two of its entries. With
        // upgrade_2_CURR at 3 in the map and 5 under its own key, the level ends at 5.
        loadNumbers(upgrades, "upgradesData", upgradesData);
        // The upgrades tab writes the levels in use on their own, after the last save, and
        // always to the device: they win over the saved map.
        for (const char* key : {"upgrade_2_CURR", "upgrade_3_CURR"}) {
            const nlohmann::json& level = store.get(key);
            if (level.is_null()) {
                continue;
            }
            if (const std::optional<double> number = usableNumber(level)) {
                upgradesData[key] = *number;
            } else {
                logSkipped(key, level);
            }
        }
    }
    loadOwnership(source, "musicData", "selectedMusicId", "rosmelt", musicData, selectedMusicId);
    loadNumbers(mapIn(source, "missionsData"), "missionsData", missionsData);
    loadOwnership(source, "bgsData", "selectedBg", "bg_normal", bgsData, selectedBg);
}

void UserDataManager::finishLoading() {
    // Set before the callback, so that code run from onLoaded already sees a loaded record.
    isLoaded = true;
    if (onLoaded) {
        onLoaded();
    }
}

// Changes the destination only; nothing is loaded or saved here. A repeated call returns without
// logging.
void UserDataManager::initSaveEngine() {
    if (loadFrom == LoadFrom::Cloud) {
        return;
    }
    Log::info("USER DATA: switching to the cloud saved game");
    loadFrom = LoadFrom::Cloud;
}

void UserDataManager::switchBackToLocal() {
    if (loadFrom == LoadFrom::Local) {
        return;
    }
    Log::warning("USER DATA: the cloud saved game is out of reach; back to the local store");
    loadFrom = LoadFrom::Local;
}

void UserDataManager::loadFromDocument(const std::string& contents) {
    // Replaced before parsing, so an empty saved game takes the normal path without a warning.
    const std::string text = contents.empty() ? std::string("{}") : contents;
    // The document is the player's progress, no secret; it is logged only within the
    // preview length, like every value from outside.
    Log::info("POPULATE FROM GAME SERVICES: " + printable(text));
    std::string why;
    nlohmann::json document = JsonLimits::parse(text, why);
    // `why` is used just for a failed parse; a valid document of another kind, such as a list, is
    // described by its type. Either way the load completes: with {} the fields keep their values,
    // apart from the daily count, which starts afresh.
    if (document.is_discarded() || !document.is_object()) {
        Log::warning(
            "USER DATA: the cloud saved game is not a JSON object (" +
            (document.is_discarded() ? why : std::string("it holds a ") + typeName(document)) +
            "); read as {}");
        document = nlohmann::json::object();
    }
    fill(document);
    Log::info("USER DATA LOADED FROM GAME SERVICES");
    finishLoading();
}

void UserDataManager::markLoaded() {
    finishLoading();
}

// The key names must match those that fill() and its loaders look up, or a saved value would not
// be found again. The result is a copy, so later changes to the record do not reach it.
nlohmann::json UserDataManager::toJson() const {
    return {
        {"boobsCollected", boobsCollected},
        {"skinsData", skinsData},
        {"selectedSkin", selectedSkin},
        {"bgsData", bgsData},
        {"selectedBg", selectedBg},
        {"upgradesData", upgradesData},
        {"musicData", musicData},
        {"selectedMusicId", selectedMusicId},
        {"missionsData", missionsData},
        {"dailyBoobsCollectData", dailyBoobsCollectData.toJson()},
    };
}

void UserDataManager::saveUserData() {
    const nlohmann::json record = toJson();
    if (loadFrom == LoadFrom::Cloud) {
        // Calling an empty std::function throws, so a missing connection is logged instead.
        if (cloudSave) {
            cloudSave(record);
        } else {
            Log::warning("USER DATA NOT SAVED: no cloud save is connected");
        }
        return;
    }
    Log::info("SAVING USER DATA TO LOCAL STORE");
    LocalStore& store = localStore();
    // The keys are set one by one and flushed once at the end, unlike writeLocal(), which flushes
    // after its single key.
    for (const auto& [key, value] : record.items()) {
        store.set(key, value);
    }
    store.flush();
}

// Changes the daily count alone, neither the balance nor the store. With 40 counted today, a gain
// of 2.5 gives 42.5; the first such gain after midnight starts the new day at 2.5.
void UserDataManager::updateDailyBoobsGain(double orbs) {
    if (!std::isfinite(orbs)) {
        Log::warning("USER DATA: ignoring a daily gain that is not a finite number");
        return;
    }
    const std::tm date = currentDate();
    if (dailyBoobsCollectData.countsFor(date)) {
        dailyBoobsCollectData.todaysBoobsCollected += orbs;
    } else {
        dailyBoobsCollectData = DailyBoobsCollectData::forDay(date, orbs);
    }
}

// Members of `out` with the same names are overwritten, and its other members stay.
void UserDataManager::dump(nlohmann::json& out) const {
    const nlohmann::json record = toJson();
    for (const auto& [key, value] : record.items()) {
        out[key] = value;
    }
    out["isLoaded"] = isLoaded;
    out["loadFrom"] = loadFrom == LoadFrom::Local ? "local" : "cloud";
}

}  // namespace pf
