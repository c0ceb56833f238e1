/*
 * Exercises the record around its load and save: that there is one instance, what a save writes,
 * how the daily count rolls over, when onLoaded fires and what changes when the record lives in
 * the cloud. The tests look at the disk through readStore(), which opens a store object of its
 * own, so they see what was written and not what the record holds in memory. Between two records
 * in a test, resetInstance drops the state in memory, and the store file is what carries values
 * across.
 */
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordFixture.h"

namespace pf {
namespace {

using nlohmann::json;

class UserDataManagerTest : public RecordFixture {};

// Looks at the top level only: an upgrade_2_CURR inside upgradesData does not appear, while one
// written by writeLocal does. Returning a set makes the order irrelevant.
std::set<std::string> keysOf(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.insert(key);
    }
    return keys;
}

// Spelled out by hand instead of taken from toJson, so that a key added to or dropped from the
// record makes the save test fail.
const std::set<std::string> kSavedKeys = {
    "boobsCollected", "skinsData", "selectedSkin",    "bgsData",      "selectedBg",
    "upgradesData",   "musicData", "selectedMusicId", "missionsData", "dailyBoobsCollectData",
};

TEST_F(UserDataManagerTest, ASecondRecordCannotBeConstructed) {
    UserDataManager& first = UserDataManager::getInstance();
    EXPECT_EQ(&UserDataManager::getInstance(), &first);
    try {
        UserDataManager second;
        FAIL() << "a second record was constructed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "UserDataManager... use getInstance()");
    }
    // The failed construction leaves the one record in place.
    EXPECT_EQ(&UserDataManager::getInstance(), &first);
}

TEST_F(UserDataManagerTest, ResetInstanceStartsAgainFromTheDefaults) {
    UserDataManager& r = record();
    r.boobsCollected = 99;
    r.isLoaded = true;
    UserDataManager::resetInstance();
    UserDataManager& again = UserDataManager::getInstance();
    EXPECT_EQ(again.boobsCollected, 0);
    EXPECT_FALSE(again.isLoaded);
    // Here empty is a flag in the struct and not a call; it marks a record that has no daily count
    // yet.
    EXPECT_TRUE(again.dailyBoobsCollectData.empty);
}

TEST_F(UserDataManagerTest, SaveWritesTheTenRecordKeysAndLeavesTheDirectlyWrittenOnes) {
    // An empty store gets exactly the record's keys.
    UserDataManager& r = record();
    r.saveUserData();
    EXPECT_EQ(keysOf(readStore()), kSavedKeys);

    // The device's own settings, written directly after the store was opened, survive a
    // save untouched even where the record holds a different value.
    r.writeLocal("muteSounds", true);
    r.writeLocal("upgrade_2_CURR", 7);
    // The same key now has two values: 7 at the top level, the device's own, and 2 inside the
    // record's map. A save must keep them apart, because on a load the top-level one wins over the
    // map.
    r.upgradesData["upgrade_2_CURR"] = 2;
    r.boobsCollected = 12.5;
    r.saveUserData();

    const json onDisk = readStore();
    std::set<std::string> expectedKeys = kSavedKeys;
    expectedKeys.insert({"muteSounds", "upgrade_2_CURR"});
    EXPECT_EQ(keysOf(onDisk), expectedKeys);
    EXPECT_EQ(onDisk["muteSounds"], true);
    EXPECT_EQ(onDisk["upgrade_2_CURR"], 7);
    EXPECT_EQ(onDisk["upgradesData"]["upgrade_2_CURR"], 2);
    EXPECT_EQ(onDisk["boobsCollected"], 12.5);
    EXPECT_EQ(keysOf(r.toJson()), kSavedKeys);
}

TEST_F(UserDataManagerTest, ASavedRecordLoadsBackUnchanged) {
    struct Case {
        const char* what;
        void (*play)(UserDataManager&);
    };
    const Case cases[] = {
        {"an untouched record", [](UserDataManager&) {}},
        {"a played record",
         [](UserDataManager& r) {
             // A load brings each map in line with its selection, so the played state must already
             // be consistent. If character_normal were left at 2 beside character_zorbu, the
             // reload would lower it to 1 and the comparison would fail.
             r.boobsCollected = 1234.75;
             r.skinsData["character_normal"] = 1;
             r.skinsData["character_zorbu"] = 2;
             r.selectedSkin = "character_zorbu";
             r.bgsData["bg_normal"] = 1;
             r.bgsData["bg_stage"] = 2;
             r.selectedBg = "bg_stage";
             r.musicData["rosmelt"] = 1;
             r.musicData["hobvale"] = 2;
             r.selectedMusicId = "hobvale";
             r.upgradesData["upgrade_2_MAX"] = 12;
             r.upgradesData["upgrade_2_CURR"] = 9;
             r.upgradesData["upgrade_3_MAX"] = 40;
             r.upgradesData["upgrade_3_CURR"] = 40;
             r.missionsData["mission3Stage"] = 2;
             r.missionsData["mission3Progress"] = 17;
             r.updateDailyBoobsGain(321.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins as a first start. Removing a file that is not there, as in the first
        // case, is no error.
        std::filesystem::remove(storeFile());
        UserDataManager::resetInstance();
        UserDataManager& r = record();
        r.loadUserData();
        c.play(r);
        r.saveUserData();
        const json saved = r.toJson();

        UserDataManager::resetInstance();
        UserDataManager& fresh = record();
        fresh.loadUserData();
        EXPECT_EQ(fresh.toJson(), saved) << fresh.toJson().dump(1);
    }
}

TEST_F(UserDataManagerTest, DailyGainCountsForTodayAndStartsAgainOnANewDay) {
    struct Case {
        const char* what;
        DailyBoobsCollectData before;
        double orbs;
        double expected;
    };
    // The braces hold empty, month, day and the count. A matching date adds up, 100.5 + 6 = 106.5,
    // while another date starts again from the 6 alone. Non-finite amounts must leave the 100 as
    // it is, since a single NaN added would turn the count itself into NaN.
    const Case cases[] = {
        {"first update of the record", {}, 6, 6},
        {"today's count grows", {false, 11, 22, 100.5}, 6, 106.5},
        {"yesterday's count is replaced", {false, 11, 21, 100}, 6, 6},
        {"the same day of another month is replaced", {false, 10, 22, 100}, 6, 6},
        {"a non-finite amount is ignored", {false, 11, 22, 100}, std::nan(""), 100},
        {"an infinite amount is ignored", {false, 11, 22, 100}, HUGE_VAL, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataManager::resetInstance();
        UserDataManager& r = record();
        r.dailyBoobsCollectData = c.before;
        r.updateDailyBoobsGain(c.orbs);
        EXPECT_FALSE(r.dailyBoobsCollectData.empty);
        EXPECT_EQ(r.dailyBoobsCollectData.month, 11);
        EXPECT_EQ(r.dailyBoobsCollectData.day, 22);
        EXPECT_EQ(r.dailyBoobsCollectData.todaysBoobsCollected, c.expected);
    }
}

TEST_F(UserDataManagerTest, OrbsGatheredPastMidnightCountForTheNewDay) {
    UserDataManager& r = record();
    r.loadUserData();
    r.updateDailyBoobsGain(30);
    // The clock hook returns the fixture's date at each call, so this assignment is midnight
    // passing for the running record. The 30 from the 22nd are dropped and 12 + 6 = 18 remain.
    date = makeDate(2026, 11, 23);
    r.updateDailyBoobsGain(12);
    r.updateDailyBoobsGain(6);
    EXPECT_EQ(r.dailyBoobsCollectData.day, 23);
    EXPECT_EQ(r.dailyBoobsCollectData.todaysBoobsCollected, 18);
    EXPECT_EQ(r.toJson()["dailyBoobsCollectData"],
              json({{"month", 11}, {"day", 23}, {"todaysBoobsCollected", 18}}));
}

TEST_F(UserDataManagerTest, OnLoadedIsCalledOncePerLocalLoad) {
    UserDataManager& r = record();
    int calls = 0;
    bool loadedWhenCalled = false;
    r.onLoaded = [&] {
        ++calls;
        // Read inside the hook to prove that isLoaded is already set when it runs.
        loadedWhenCalled = r.isLoaded;
    };
    r.loadUserData();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loadedWhenCalled);
    // isLoaded is true by now, yet a repeated load must call the hook again.
    r.loadUserData();
    EXPECT_EQ(calls, 2);
}

TEST_F(UserDataManagerTest, WithTheRecordInTheCloudLoadDoesNothingAndSaveGoesToTheHook) {
    writeStore({{"boobsCollected", 500}});
    UserDataManager& r = record();
    // Has to be set before loadUserData, which then leaves the 500 in the store alone.
    r.loadFrom = UserDataManager::LoadFrom::Cloud;
    int loads = 0;
    r.onLoaded = [&] { ++loads; };
    r.loadUserData();
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(r.isLoaded);
    EXPECT_EQ(r.boobsCollected, 0);

    // Without a cloud save connected nothing is written anywhere, and it is logged.
    r.boobsCollected = 77;
    r.saveUserData();
    EXPECT_NE(warned.find("no cloud save is connected"), std::string::npos) << warned;
    // The whole file is compared, so a single extra key written by the save would show.
    EXPECT_EQ(readStore(), json({{"boobsCollected", 500}}));

    std::vector<json> sent;
    r.cloudSave = [&](const json& record) { sent.push_back(record); };
    r.saveUserData();
    // Ends the test if nothing was sent, as sent[0] below would then index an empty vector.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], r.toJson());
    EXPECT_EQ(sent[0]["boobsCollected"], 77);
    EXPECT_EQ(readStore(), json({{"boobsCollected", 500}}));

    // The device's own settings still go to the local store.
    r.writeLocal("selectedSkin", "character_pink");
    EXPECT_EQ(readStore()["selectedSkin"], "character_pink");
}

TEST_F(UserDataManagerTest, DumpAddsTheRecordWithItsLoadState) {
    UserDataManager& r = record();
    r.loadUserData();
    r.boobsCollected = 41.5;
    json out = {{"frame", 3}};
    r.dump(out);
    EXPECT_EQ(out["frame"], 3);
    EXPECT_EQ(out["boobsCollected"], 41.5);
    EXPECT_EQ(out["isLoaded"], true);
    EXPECT_EQ(out["loadFrom"], "local");
    EXPECT_EQ(out["skinsData"], r.toJson()["skinsData"]);
    r.loadFrom = UserDataManager::LoadFrom::Cloud;
    r.dump(out);
    EXPECT_EQ(out["loadFrom"], "cloud");
}

TEST_F(UserDataManagerTest, UsableNumbers) {
    struct Case {
        json stored;
        bool usable;
        double value;
    };
    // Text counts only if the whole of it is a finite decimal number: a space at either end,
    // trailing letters and hex are refused, and 1e999 is too large for a double. Booleans, null,
    // lists and maps are not converted.
    const Case cases[] = {
        {3, true, 3},           {-2.5, true, -2.5},
        {"42", true, 42},       {"-0.5", true, -0.5},
        {"1e3", true, 1000},    {"", false, 0},
        {" 12", false, 0},      {"12 ", false, 0},
        {"12abc", false, 0},    {"0x1A", false, 0},
        {"inf", false, 0},      {"nan", false, 0},
        {"1e999", false, 0},    {true, false, 0},
        {nullptr, false, 0},    {json::array({1}), false, 0},
        {{{"n", 1}}, false, 0}, {std::nan(""), false, 0},
        {HUGE_VAL, false, 0},
    };
    for (const Case& c : cases) {
        // The JSON library dumps NaN and infinity as null, so those cases share their trace text
        // with the nullptr one.
        SCOPED_TRACE(c.stored.dump());
        const std::optional<double> number = UserDataManager::usableNumber(c.stored);
        // A fatal check, because reading *number from an empty optional is undefined.
        ASSERT_EQ(number.has_value(), c.usable);
        if (c.usable) {
            EXPECT_EQ(*number, c.value);
        }
    }
}

}  // namespace
}  // namespace pf
