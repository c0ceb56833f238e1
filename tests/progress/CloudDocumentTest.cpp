/*
 * Feeds cloud documents, as JSON text, to the one user record and checks which values it ends up
 * with. A load goes the same way in each test: drop the old record, get a new one through
 * record(), start the save engine, then call loadFromDocument. Three sources meet there: the
 * record's own values, the document and the device's local store. The tests settle which of them
 * wins, what becomes of missing or unusable values, and that the output of toJson loads back the
 * same.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordFixture.h"

namespace pf {
namespace {

using CloudDocumentTest = RecordFixture;

// The device's selections and levels in use are its own settings: they win over the
// document's, and the selected item is owned and selected whatever the document says.
TEST_F(CloudDocumentTest, TheDevicesSelectionsAndLevelsInUseWinOverTheDocument) {
    struct Case {
        const char* what;
        nlohmann::json store;
        std::string skin;  ///< selectedSkin after the load
        double pink;       ///< skinsData.character_pink after the load
        double normal;     ///< skinsData.character_normal after the load
        double liftInUse;  ///< upgrade_2_CURR after the load
    };
    // The document selects character_normal and locks character_pink. With pink stored as the
    // device's selection, pink must go from 0 to 2 and normal drop from 2 to 1, so that one skin
    // stays selected, and the stored level 3 replaces the document's 7. On a fresh device the
    // document's 2, 0 and 7 stand.
    const nlohmann::json document = {
        {"skinsData", {{"character_normal", 2}, {"character_pink", 0}, {"character_zorbu", 1}}},
        {"selectedSkin", "character_normal"},
        {"upgradesData", {{"upgrade_2_CURR", 7}, {"upgrade_2_MAX", 9}}},
        {"bgsData", {{"bg_normal", 1}, {"bg_island", 2}}},
        {"selectedBg", "bg_island"},
    };
    const Case cases[] = {
        {"the device has selections",
         {{"selectedSkin", "character_pink"}, {"upgrade_2_CURR", 3}},
         "character_pink",
         2,
         1,
         3},
        {"a fresh device", nlohmann::json::object(), "character_normal", 0, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataManager::resetInstance();
        // Opening the file for writing truncates it, so a case does not see the settings of the
        // one before.
        writeStore(c.store);
        UserDataManager& r = record();
        int loads = 0;
        r.onLoaded = [&loads] { ++loads; };
        r.initSaveEngine();
        r.loadFromDocument(document.dump());
        EXPECT_EQ(r.selectedSkin, c.skin);
        EXPECT_EQ(r.skinsData["character_pink"], c.pink);
        EXPECT_EQ(r.skinsData["character_normal"], c.normal);
        EXPECT_EQ(r.skinsData["character_zorbu"], 1);
        EXPECT_EQ(r.upgradesData["upgrade_2_CURR"], c.liftInUse);
        EXPECT_EQ(r.upgradesData["upgrade_2_MAX"], 9);
        // Without a selection on the device the document's entry at 2 is the selection.
        EXPECT_EQ(r.selectedBg, "bg_island");
        EXPECT_TRUE(r.isLoaded);
        EXPECT_EQ(loads, 1);
    }
}

TEST_F(CloudDocumentTest, WhatADocumentLacksOrGetsWrongKeepsTheRecordsValue) {
    struct Case {
        const char* what;
        std::string text;
        double balance;     ///< boobsCollected after the load (before: 40)
        double skinPink;    ///< skinsData.character_pink (before: 1)
        double mission1;    ///< missionsData.mission1Stage (before: 0)
        double todayCount;  ///< today's count (stored today: 0)
        // With nullptr the search is skipped; it does not demand a load without log lines.
        const char* line;   ///< part of a log line, or nullptr
    };
    // The "not JSON" text lacks its closing brace: its 12 must not be taken and the balance stays
    // 40. The two dated counts differ by one day: 22 matches the fixture's date and gives 33,
    // while 21 does not and leaves 0.
    const Case cases[] = {
        {"empty", "", 40, 1, 0, 0, nullptr},
        {"missing sections", R"({"boobsCollected": 12})", 12, 1, 0, 0, nullptr},
        {"wrong types",
         R"({"boobsCollected": true, "skinsData": [1, 2], "missionsData": {"mission1Stage": "x"}})",
         40, 1, 0, 0, "skipping stored"},
        {"non-finite numbers",
         R"({"boobsCollected": "inf", "skinsData": {"character_pink": "nan"},
             "missionsData": {"mission1Stage": "1e999"}})",
         40, 1, 0, 0, "is not a finite number"},
        {"numbers as texts", R"({"boobsCollected": "250.5", "missionsData": {"mission1Stage": 2}})",
         250.5, 1, 2, 0, nullptr},
        {"today's count", R"({"dailyBoobsCollectData": {"month": 11, "day": 22,
                             "todaysBoobsCollected": 33}})",
         40, 1, 0, 33, nullptr},
        {"another day's count", R"({"dailyBoobsCollectData": {"month": 11, "day": 21,
                                   "todaysBoobsCollected": 33}})",
         40, 1, 0, 0, nullptr},
        {"not JSON", R"({"boobsCollected": 12)", 40, 1, 0, 0,
         "is not a JSON object (it does not parse); read as {}"},
        {"a list", "[12]", 40, 1, 0, 0, "is not a JSON object (it holds a array); read as {}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataManager::resetInstance();
        // The fixture gathers log lines for the whole test, so without this a line from an earlier
        // case could satisfy the searches below.
        logged.clear();
        UserDataManager& r = record();
        // 40 differs from the default of 0, so the checks can tell a kept balance from one that
        // was reset.
        r.boobsCollected = 40;
        r.initSaveEngine();
        r.loadFromDocument(c.text);
        EXPECT_EQ(r.boobsCollected, c.balance);
        EXPECT_EQ(r.skinsData["character_pink"], c.skinPink);
        EXPECT_EQ(r.missionsData["mission1Stage"], c.mission1);
        EXPECT_EQ(r.todaysCount(), c.todayCount);
        EXPECT_TRUE(r.isLoaded);
        EXPECT_NE(logged.find("POPULATE FROM GAME SERVICES: "), std::string::npos);
        if (c.line != nullptr) {
            EXPECT_NE(logged.find(c.line), std::string::npos) << logged;
        }
    }
}

TEST_F(CloudDocumentTest, TheDocumentIsTheTenMembersAndNothingAroundIt) {
    UserDataManager& r = record();
    r.boobsCollected = 1234.5;
    r.selectedSkin = "character_pink";
    // The levels match selectedSkin, since a load brings them in line with the selection and would
    // otherwise change them.
    r.skinsData["character_pink"] = 2;
    r.skinsData["character_normal"] = 1;
    const std::string text = r.toJson().dump();
    const nlohmann::json back = nlohmann::json::parse(text);
    // The count and the names below pin the exact set of keys together: the count alone would miss
    // a renamed key, the names alone an extra one.
    EXPECT_EQ(back.size(), 10u);
    for (const char* key :
         {"boobsCollected", "skinsData", "selectedSkin", "bgsData", "selectedBg", "upgradesData",
          "musicData", "selectedMusicId", "missionsData", "dailyBoobsCollectData"}) {
        EXPECT_TRUE(back.contains(key)) << key;
    }
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');

    // Read back on another device, the document gives the same record.
    UserDataManager::resetInstance();
    UserDataManager& again = record();
    again.initSaveEngine();
    again.loadFromDocument(text);
    EXPECT_EQ(again.boobsCollected, 1234.5);
    EXPECT_EQ(again.selectedSkin, "character_pink");
    EXPECT_EQ(again.skinsData["character_pink"], 2);
}

}  // namespace
}  // namespace pf
