/*
 * Writes a store file, loads it with loadUserData and compares the whole record with an expected
 * one. The table describes each result as a merge patch over firstStartRecord, so a row names just
 * what differs from a first start. The looping tests reset the record and clear the collected
 * warnings before each load, because both outlive a single case. Besides the values, the tests
 * check what is logged: nothing, a certain text, or a short preview of a skipped value. A store
 * file that does not parse must load like a first start.
 */
#include <string>
#include <vector>

#include "RecordFixture.h"

namespace pf {
namespace {

using nlohmann::json;

/// The record after a first start on 22 December: written out in full, independent of the
/// record's own defaults, because the store tabs and the run rely on these exact ids.
json firstStartRecord() {
    // An item's level is 0 for locked, 1 for owned and 2 for owned and selected. The ids in this
    // list start locked; the two skins available from the start are set after the loop.
    json skins = json::object();
    for (const char* id : {"character_gamers",     "character_ruvendash",  "character_plenxo",
                           "character_hesperund",  "character_ombrik",     "character_quorvel",
                           "character_wobrinth",   "character_yarbo",      "character_sopharin",
                           "character_pirreNovak", "character_tolvane",    "character_felgrim",
                           "character_nolquist",   "character_orvello",    "character_crumbolt",
                           "character_tebrell",    "character_lindquor",   "character_wendrix",
                           "character_ketterbane", "character_zorbu",      "character_dallowyn",
                           "character_zephrona",   "character_dravenkoll", "character_ulverHame"}) {
        skins[id] = 0;
    }
    skins["character_normal"] = 2;
    skins["character_pink"] = 1;
    json music = json::object();
    for (const char* id :
         {"zintaro", "hobvale", "selquine", "tamblewick", "quillfen_ventro", "quillfen_crandle",
          "quillfen_mistrove", "quillfen_yarrowbyne_olvast", "quillfen_x_peldrane_grivets"}) {
        music[id] = 0;
    }
    // Level 2 marks the selected item, so this has to agree with selectedMusicId below.
    music["rosmelt"] = 2;
    return {
        {"boobsCollected", 0},
        {"skinsData", skins},
        {"selectedSkin", ""},
        {"bgsData", {{"bg_normal", 2}, {"bg_island", 0}, {"bg_stage", 0}}},
        {"selectedBg", ""},
        {"upgradesData",
         {{"upgrade_1", 10},
          {"upgrade_2_MAX", 0},
          {"upgrade_2_CURR", 0},
          {"upgrade_3_MAX", 0},
          {"upgrade_3_CURR", 0}}},
        {"musicData", music},
        {"selectedMusicId", "rosmelt"},
        {"missionsData",
         {{"mission1Stage", 0},
          {"mission1Progress", 0},
          {"mission2Stage", 0},
          {"mission2Progress", 0},
          {"mission3Stage", 0},
          {"mission3Progress", 0},
          {"mission4Stage", 0},
          {"mission4Progress", 0}}},
        {"dailyBoobsCollectData", {{"month", 11}, {"day", 22}, {"todaysBoobsCollected", 0}}},
    };
}

// One row: a store file goes in, a record and a warning are expected out. The file is held as a
// JSON value and not as raw text, so one that does not parse needs a test of its own.
struct LoadCase {
    const char* what;
    json stored;          ///< the whole store file
    // Objects are merged key by key and other values are replaced. {"skinsData":
    // {"character_normal": 1}} thus alters that one skin and leaves the rest, and an empty object
    // expects the first-start record itself. A null here would delete the key from the expected
    // record.
    json changes;         ///< merge patch over the first-start record giving the expected record
    const char* warning;  ///< part of a logged warning; nullptr: nothing is warned about
};

const json kToday = {{"month", 11}, {"day", 22}, {"todaysBoobsCollected", 0}};

// With character_normal stored as "nan" and character_pink as 2, normal keeps its default 2 but is
// no candidate, as its stored entry is unusable; pink becomes the selection and normal is lowered
// to 1. If the selection names an unknown or unusable entry, no entry stays selected: rosmelt goes
// from 2 to 1 while selectedMusicId keeps the record's own value. Current levels are not capped,
// so a top-level 55 stands beside a maximum of 5. A daily map carries no year, so the same month
// and day a year ago still counts as today.
const std::vector<LoadCase> kCases = {
    {"first start on an empty store", json::object(), json::object(), nullptr},
    {"a full store is taken",
     {{"boobsCollected", 4321.25},
      {"skinsData", {{"character_normal", 1}, {"character_pink", 1}, {"character_yarbo", 2}}},
      {"selectedSkin", "character_yarbo"},
      {"upgradesData", {{"upgrade_1", 10}, {"upgrade_2_MAX", 7}, {"upgrade_2_CURR", 7}}},
      {"missionsData", {{"mission2Stage", 3}, {"mission2Progress", 41}}},
      {"dailyBoobsCollectData", {{"month", 11}, {"day", 22}, {"todaysBoobsCollected", 96}}}},
     {{"boobsCollected", 4321.25},
      {"skinsData", {{"character_normal", 1}, {"character_yarbo", 2}}},
      {"selectedSkin", "character_yarbo"},
      {"upgradesData", {{"upgrade_2_MAX", 7}, {"upgrade_2_CURR", 7}}},
      {"missionsData", {{"mission2Stage", 3}, {"mission2Progress", 41}}},
      {"dailyBoobsCollectData", {{"todaysBoobsCollected", 96}}}},
     nullptr},
    {"a selection stored as locked becomes owned and selected",
     {{"skinsData", {{"character_normal", 2}, {"character_pink", 1}, {"character_zorbu", 0}}},
      {"selectedSkin", "character_zorbu"}},
     {{"skinsData", {{"character_normal", 1}, {"character_zorbu", 2}}},
      {"selectedSkin", "character_zorbu"}},
     nullptr},
    {"an unknown selection lowers every entry to owned and keeps the field",
     {{"musicData", {{"rosmelt", 2}, {"zintaro", 1}}}, {"selectedMusicId", "no_such_track"}},
     {{"musicData", {{"rosmelt", 1}, {"zintaro", 1}}}},
     nullptr},
    {"no selection key: the entry at 2 becomes the selection",
     {{"bgsData", {{"bg_normal", 1}, {"bg_island", 2}, {"bg_stage", 0}}}},
     {{"bgsData", {{"bg_normal", 1}, {"bg_island", 2}}}, {"selectedBg", "bg_island"}},
     nullptr},
    {"no selection key and several entries at 2: the first in key order wins",
     {{"skinsData", {{"character_zorbu", 2}, {"character_pink", 2}, {"character_normal", 1}}}},
     {{"skinsData", {{"character_normal", 1}, {"character_pink", 2}, {"character_zorbu", 1}}},
      {"selectedSkin", "character_pink"}},
     nullptr},
    {"a stored empty selection is the default item",
     {{"skinsData", {{"character_normal", 1}, {"character_pink", 2}}},
      {"selectedSkin", ""},
      {"bgsData", {{"bg_normal", 0}, {"bg_island", 2}}},
      {"selectedBg", ""}},
     {{"skinsData", {{"character_normal", 2}, {"character_pink", 1}}},
      {"bgsData", {{"bg_normal", 2}, {"bg_island", 1}}}},
     nullptr},
    {"a selection key without its map changes nothing",
     {{"selectedSkin", "character_pink"}},
     json::object(),
     nullptr},
    {"top-level current levels win over the map, even above the maximum",
     {{"upgradesData", {{"upgrade_2_MAX", 5}, {"upgrade_2_CURR", 5}, {"upgrade_3_MAX", 3}}},
      {"upgrade_2_CURR", 55},
      {"upgrade_3_CURR", 2}},
     {{"upgradesData",
       {{"upgrade_2_MAX", 5},
        {"upgrade_2_CURR", 55},
        {"upgrade_3_MAX", 3},
        {"upgrade_3_CURR", 2}}}},
     nullptr},
    {"top-level current level without a stored map",
     {{"upgrade_3_CURR", 4}},
     {{"upgradesData", {{"upgrade_3_CURR", 4}}}},
     nullptr},
    {"keys missing from a stored map keep their defaults",
     {{"skinsData", {{"character_normal", 2}, {"character_gamers", 1}}},
      {"selectedSkin", "character_normal"},
      {"missionsData", {{"mission1Stage", 1}}}},
     {{"skinsData", {{"character_gamers", 1}}},
      {"selectedSkin", "character_normal"},
      {"missionsData", {{"mission1Stage", 1}}}},
     nullptr},
    {"stored keys the record lacks are ignored",
     {{"skinsData", {{"character_normal", 2}, {"character_future", 1}}},
      {"upgradesData", {{"upgrade_9", 3}}},
      {"missionsData", {{"mission5Stage", 2}, {"mission4Progress", 8}}},
      {"somethingElse", 1}},
     {{"selectedSkin", "character_normal"}, {"missionsData", {{"mission4Progress", 8}}}},
     nullptr},
    {"a daily map from yesterday is replaced",
     {{"dailyBoobsCollectData", {{"month", 11}, {"day", 21}, {"todaysBoobsCollected", 500}}}},
     json::object(),
     nullptr},
    {"a daily map from the same day of another month is replaced",
     {{"dailyBoobsCollectData", {{"month", 10}, {"day", 22}, {"todaysBoobsCollected", 500}}}},
     json::object(),
     nullptr},
    {"a daily map from the same day a year ago is kept",
     {{"dailyBoobsCollectData", {{"month", 11}, {"day", 22}, {"todaysBoobsCollected", 345.5}}}},
     {{"dailyBoobsCollectData", {{"todaysBoobsCollected", 345.5}}}},
     nullptr},
    {"an incomplete daily map is replaced",
     {{"dailyBoobsCollectData", {{"month", 11}, {"day", 22}}}},
     json::object(),
     nullptr},
    {"a daily map with a fractional day is replaced",
     {{"dailyBoobsCollectData", {{"month", 11}, {"day", 22.5}, {"todaysBoobsCollected", 9}}}},
     json::object(),
     nullptr},
    {"a daily count that is not finite is replaced",
     {{"dailyBoobsCollectData", {{"month", 11}, {"day", 22}, {"todaysBoobsCollected", "inf"}}}},
     json::object(),
     nullptr},
    {"a daily map of the wrong type is replaced",
     {{"dailyBoobsCollectData", 17}},
     json::object(),
     "dailyBoobsCollectData"},
    {"a number stored as text is usable",
     {{"boobsCollected", "1234.5"}},
     {{"boobsCollected", 1234.5}},
     nullptr},
    {"an infinite balance is skipped",
     {{"boobsCollected", "inf"}},
     json::object(),
     "boobsCollected"},
    {"a NaN balance is skipped", {{"boobsCollected", "nan"}}, json::object(), "boobsCollected"},
    {"an overflowing balance is skipped",
     {{"boobsCollected", "1e999"}},
     json::object(),
     "boobsCollected"},
    {"a balance with trailing text is skipped",
     {{"boobsCollected", "12abc"}},
     json::object(),
     "boobsCollected"},
    {"a boolean balance is skipped", {{"boobsCollected", true}}, json::object(), "boobsCollected"},
    {"a map where the balance belongs is skipped",
     {{"boobsCollected", {{"a", 1}}}},
     json::object(),
     "boobsCollected"},
    {"a number where a map belongs is skipped, selection and all",
     {{"skinsData", 5}, {"selectedSkin", "character_pink"}},
     json::object(),
     "skinsData"},
    {"text where a map belongs is skipped",
     {{"missionsData", "lots"}},
     json::object(),
     "missionsData"},
    {"an unusable entry is skipped and a lingering 2 is lowered",
     {{"skinsData", {{"character_normal", "nan"}, {"character_pink", 2}}}},
     {{"skinsData", {{"character_normal", 1}, {"character_pink", 2}}},
      {"selectedSkin", "character_pink"}},
     "skinsData.character_normal"},
    {"an unusable selected entry takes no part in the selection",
     {{"skinsData", {{"character_normal", 2}, {"character_yarbo", {{"x", 1}}}}},
      {"selectedSkin", "character_yarbo"}},
     {{"skinsData", {{"character_normal", 1}}}},
     "skinsData.character_yarbo"},
    {"an unusable upgrade level keeps its value",
     {{"upgradesData", {{"upgrade_1", json::array({10})}, {"upgrade_2_MAX", 4}}},
      {"upgrade_2_CURR", "-inf"}},
     {{"upgradesData", {{"upgrade_2_MAX", 4}}}},
     "upgrade_2_CURR"},
    {"a selection that is not text counts as none",
     {{"skinsData", {{"character_normal", 1}, {"character_pink", 2}}}, {"selectedSkin", 3}},
     {{"skinsData", {{"character_normal", 1}, {"character_pink", 2}}},
      {"selectedSkin", "character_pink"}},
     "selectedSkin"},
};

// The unnamed namespace reopened further down is the same one, so the test there uses this class
// too; gtest requires a single fixture class for all tests of a suite.
class UserDataLoadTest : public RecordFixture {};

TEST_F(UserDataLoadTest, FillsTheRecordFromTheLocalStoreByItsRules) {
    for (const LoadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        UserDataManager::resetInstance();
        // SetUp runs once for the whole table, so warnings pile up until cleared here. A leftover
        // would fail a row that expects none, and could satisfy one that expects the same text.
        warned.clear();
        writeStore(c.stored);

        UserDataManager& r = record();
        r.loadUserData();

        // Built anew for each row, since merge_patch changes it in place.
        json expected = firstStartRecord();
        expected.merge_patch(c.changes);
        // Comparing the whole record also catches a load that touches a value the row does not
        // mention. The JSON library compares numbers by value, so an integer 0 in the expectation
        // equals a 0.0 in the record.
        EXPECT_EQ(r.toJson(), expected) << r.toJson().dump(1);
        EXPECT_TRUE(r.isLoaded);
        // Without an expected warning, no line of a level other than Info may be logged. Otherwise
        // the text must occur somewhere and further warnings are allowed: the row with both
        // upgrade_1 and upgrade_2_CURR unusable names just the second.
        if (c.warning == nullptr) {
            EXPECT_EQ(warned, "");
        } else {
            EXPECT_NE(warned.find(c.warning), std::string::npos) << warned;
        }
    }
}

// The text ends before its closing brace, so it goes through writeRaw; writeStore dumps a JSON
// value and would produce complete JSON. The 12 must not reach the record, and setAside() must be
// non-empty after the load.
TEST_F(UserDataLoadTest, ADamagedStoreFileLoadsAsAFirstStart) {
    writeRaw("{\"boobsCollected\": 12");
    UserDataManager& r = record();
    r.loadUserData();
    EXPECT_EQ(r.toJson(), firstStartRecord());
    EXPECT_TRUE(r.isLoaded);
    EXPECT_FALSE(r.localStore().setAside().empty());
}

}  // namespace
}  // namespace pf

namespace pf {
namespace {

// A stored value can be of any size, so the warning gives its type and, for long values, a size
// instead of the full content. Each case checks the wording and the total length.
TEST_F(UserDataLoadTest, ASkippedStoredValueIsLoggedByItsTypeAndAShortPreview) {
    struct Case {
        const char* what;
        json stored;
        const char* shown;  ///< the whole value as the warning shows it
    };
    const Case cases[] = {
        {"a long text",
         {{"boobsCollected", std::string(100000, 'x') + "1"}},
         "(string \"xxxxxxxxxxxxxxxxxxxxxxxx\"... (100001 bytes) is not a finite number)"},
        {"a short text",
         {{"boobsCollected", "12 orbs"}},
         "(string \"12 orbs\" is not a finite number)"},
        {"text that is not plain",
         {{"upgrade_2_CURR", "\"two\"\n\u00e9"}},
         "(string \"?two???\" is not a finite number)"},
        {"a long list",
         {{"boobsCollected", json(std::vector<int>(100000, 7))}},
         "(array of 100000 items is not a finite number)"},
        {"a map",
         {{"skinsData", {{"character_pink", {{"a", 1}, {"b", 2}}}}}},
         "(object of 2 keys is not a finite number)"},
        {"a boolean",
         {{"missionsData", {{"mission1Stage", false}}}},
         "(boolean false is not a finite number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataManager::resetInstance();
        warned.clear();
        writeStore(c.stored);
        record().loadUserData();
        // The failure message is cut as well, or a load that logged all 100000 letters would flood
        // the test output.
        EXPECT_NE(warned.find(c.shown), std::string::npos) << warned.substr(0, 300);
        // The limit covers everything warned about in the case, so the full value cannot slip in
        // through a second line either.
        EXPECT_LT(warned.size(), 200u);
    }
}

}  // namespace
}  // namespace pf
