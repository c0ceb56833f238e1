/*
 * Plays the store through simulated taps and stepped time, from the home screen's button to the
 * next run. A test starts the game from a given record, opens the store and a tab, taps parts of
 * cards, and compares the game's dump, the sound manager and the store file with what it expects.
 * The helpers wait out the slides and fades, because the popup changes state when these end and
 * not at the press. Tests that run over a table rebuild the fixture for each row, so balances and
 * purchases do not carry over.
 */
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "engine/Engine.h"
#include "engine/SoundManager.h"
#include "run/StoreShopper.h"
#include "ui/StorePopup.h"

namespace pf::test {
namespace {

using nlohmann::json;

/// The whole game with the store opened through the home screen's button, driven by taps.
class StoreTest : public GameFixture {
  protected:
    // The wait matters: a press on the close button while the store is still sliding in has no
    // effect.
    void openStore() {
        tapOn("storeBtn");
        harness->ms(400);  // the slide-in
    }
    /// Presses a chooser button and waits for the tab to have faded in.
    void openTab(const std::string& button) {
        // A tab change takes 0.6 s and a frame, so 650 ms ends with the tab open and its back
        // button showing.
        tapOn(button);
        harness->ms(650);
    }
    json store() { return dump()["storePopup"]; }
    json tabDump(const std::string& tab) { return store()["tabs"][tab]; }
    // Looks the card up by id, not by position. ADD_FAILURE is used because ASSERT macros cannot
    // leave a function that returns a value; the empty object then makes the caller's comparisons
    // fail too.
    json cardDump(const std::string& tab, const std::string& id) {
        const json t = tabDump(tab);
        for (const json& c : t["cards"]) {
            if (c["id"] == id) {
                return c;
            }
        }
        ADD_FAILURE() << "no card " << id << " in " << tab;
        return json::object();
    }
    /// Taps `part` of the card `id` in the tab `tab`.
    void tapCard(const std::string& tab, const std::string& id, const std::string& part) {
        // The search narrows from tab to card to part, because cards share part names such as
        // unlockBtn and a search of the whole stage could find another card's. A failed ASSERT
        // leaves this helper but not the test that called it.
        auto* t = dynamic_cast<Container*>(find(harness->engine().stage(), tab));
        ASSERT_NE(t, nullptr) << tab;
        auto* card = dynamic_cast<Container*>(find(*t, id));
        ASSERT_NE(card, nullptr) << id;
        DisplayObject* o = find(*card, part);
        ASSERT_NE(o, nullptr) << id << " " << part;
        // The centre is taken in the part's own coordinates and then mapped to the stage, so it
        // follows the card when the tab has scrolled. The card's page must be showing for the tap
        // to land on it.
        const Rect r = o->localBounds();
        const Point p = o->localToGlobal({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
        harness->tap(p.x, p.y);
        harness->frames(1);
    }
    /// Steps the tab's page indicator on to `page` (0-based) and waits for the scroll.
    void showPage(const std::string& tab, int page) {
        if (page == 0) {
            return;  // where every tab opens, with or without an indicator
        }
        auto* t = dynamic_cast<Container*>(find(harness->engine().stage(), tab));
        ASSERT_NE(t, nullptr) << tab;
        DisplayObject* indicator = find(*t, "pageIndicator");
        ASSERT_NE(indicator, nullptr);
        // Steps forwards only, one page a tap, and reads the page again after each scroll. From
        // page 0, a call for page 3 makes three taps.
        while (tabDump(tab)["page"].get<int>() < page) {
            const Rect r = indicator->localBounds();
            // One point inside the right edge, so the tap still hits the indicator, on the side
            // that moves to the next page.
            const Point right = indicator->localToGlobal({r.right() - 1.0f, r.y + r.h / 2.0f});
            harness->tap(right.x, right.y);
            harness->ms(600);
        }
    }
    json storedFile() {
        std::ifstream in(storeFile());
        return json::parse(in, nullptr, false);
    }
    // The raw text, for checking that not one byte of the file changed; comparing parsed values
    // would miss a change of layout.
    std::string storedText() {
        std::ifstream in(storeFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    SoundManager& sound() { return harness->engine().sound(); }
};

/// One catalogue tab and an entry of it that starts locked.
struct CatalogueCase {
    // The button opens the tab, and `page` is the 0-based page that holds the entry. `dataKey`
    // names the record's map of entry states, `selectedKey` the field with the chosen id, and
    // `firstSelected` the entry selected in a new record.
    const char* button;
    const char* tab;
    const char* entry;
    int page;
    double price;
    const char* title;
    const char* dataKey;
    const char* selectedKey;
    const char* firstSelected;
};

// The music entry lies on the second page, so one row also buys and selects after a scroll.
const CatalogueCase kCatalogues[] = {
    {"storeSkinsBtn", "StorePopupSkinsCnt", "character_gamers", 0, 250.0, "UNLOCK SKIN",
     "skinsData", "selectedSkin", "character_normal"},
    {"storeBackgroundsBtn", "StorePopupBgsCnt", "bg_island", 0, 2500.0, "UNLOCK BACKGROUND",
     "bgsData", "selectedBg", "bg_normal"},
    {"storeMusicBtn", "StorePopupMusicCnt", "quillfen_ventro", 1, 2000.0, "UNLOCK MUSIC",
     "musicData", "selectedMusicId", "rosmelt"},
};

// A card's value is 0 while locked, 1 once owned and 2 while selected, and its control follows:
// unlockBtn, selectBtn, selectedImg. The test takes one entry of each catalogue through all three.
TEST_F(StoreTest, ABalanceOfExactlyThePriceUnlocksAfterTheConfirmationAndSelectingMovesTheMark) {
    for (const CatalogueCase& c : kCatalogues) {
        SCOPED_TRACE(c.tab);
        TearDown();
        SetUp();
        // With the balance equal to the price, the purchase must pass and leave exactly 0: 250
        // orbs for a skin of 250.
        start({{"boobsCollected", c.price}});
        openStore();
        openTab(c.button);
        showPage(c.tab, c.page);
        EXPECT_EQ(cardDump(c.tab, c.entry)["control"], "unlockBtn");
        tapCard(c.tab, c.entry, "unlockBtn");
        harness->ms(400);
        json popup = dump()["popup"];
        EXPECT_EQ(popup["title"], c.title);
        // The question must quote the price as the card writes it, so the two texts cannot drift
        // apart.
        EXPECT_NE(popup["text"].get<std::string>().find(cardDump(c.tab, c.entry)["price"]),
                  std::string::npos)
            << popup["text"];
        EXPECT_EQ(popup["btn1"]["visible"], true);
        tapOn("popupBtn1");
        // The purchase waits for the popup to slide out.
        harness->ms(300);
        // 300 ms after OK the entry is still locked. The further 150 ms take it past the
        // slide-out, when the purchase is made.
        EXPECT_EQ(cardDump(c.tab, c.entry)["value"], 0.0);
        harness->ms(150);
        EXPECT_TRUE(sound().isPlaying("upgradeBought"));
        const json after = dump();
        EXPECT_EQ(after["record"]["boobsCollected"], 0.0);
        EXPECT_EQ(after["storePopup"]["balance"], "0");
        EXPECT_EQ(after["home"]["balanceText"], "0");
        // Buying does not select: the new entry offers its select button and the old choice stays
        // in use until that is pressed.
        EXPECT_EQ(cardDump(c.tab, c.entry)["control"], "selectBtn");
        // The whole record was saved with the purchase.
        json stored = storedFile();
        EXPECT_EQ(stored["boobsCollected"], 0.0);
        EXPECT_EQ(stored[c.dataKey][c.entry], 1.0);

        tapCard(c.tab, c.entry, "selectBtn");
        EXPECT_EQ(cardDump(c.tab, c.entry)["control"], "selectedImg");
        EXPECT_EQ(cardDump(c.tab, c.entry)["value"], 2.0);
        // Just one entry holds the mark, so the entry selected before drops from 2 back to 1.
        EXPECT_EQ(cardDump(c.tab, c.firstSelected)["control"], "selectBtn");
        EXPECT_EQ(cardDump(c.tab, c.firstSelected)["value"], 1.0);
        // The selection is on the device at once; the maps wait for the next save.
        stored = storedFile();
        EXPECT_EQ(stored[c.selectedKey], c.entry);
        // In memory the entry is now 2, but the file still has the 1 written with the purchase.
        EXPECT_EQ(stored[c.dataKey][c.entry], 1.0);
    }
}

TEST_F(StoreTest, HalfAnOrbShortOrACancelledConfirmationChangesAndSavesNothing) {
    for (const CatalogueCase& c : kCatalogues) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.tab) + (cancel ? " cancelled" : " short"));
            TearDown();
            SetUp();
            // The short case has 249.5 orbs for a price of 250, which catches a check that rounds
            // the balance up. The cancelled case could pay, so only the button pressed stops it.
            const double balance = cancel ? c.price : c.price - 0.5;
            start({{"boobsCollected", balance}});
            // Read after the start, so anything the game writes while starting is not taken for a
            // change made by the store.
            const std::string before = storedText();
            openStore();
            openTab(c.button);
            showPage(c.tab, c.page);
            tapCard(c.tab, c.entry, "unlockBtn");
            harness->ms(400);
            const json popup = dump()["popup"];
            EXPECT_EQ(popup["title"], c.title);
            // Short of the price, the popup only explains and offers cancel.
            EXPECT_EQ(popup["btn1"]["visible"], cancel);
            EXPECT_EQ(popup["btn2"]["visible"], true);
            tapOn("popupBtn2");
            // Well past the delay between a popup's button and a purchase, so a purchase that came
            // late would still be seen.
            harness->ms(1000);
            EXPECT_TRUE(dump()["popup"]["open"] == false);
            EXPECT_EQ(cardDump(c.tab, c.entry)["control"], "unlockBtn");
            EXPECT_EQ(dump()["record"]["boobsCollected"], balance);
            EXPECT_EQ(storedText(), before);
        }
    }
}

// Leaves a tab on its fourth page and changes the record while the store is closed, to show that
// opening again keeps neither the old page nor the old controls.
TEST_F(StoreTest, ATabReopensOnItsFirstPageWithItsControlsReadFromTheRecordAgain) {
    start();
    openStore();
    openTab("storeSkinsBtn");
    showPage("StorePopupSkinsCnt", 3);
    EXPECT_EQ(tabDump("StorePopupSkinsCnt")["indicatorPage"], 3);
    tapOn("closePopupBtn");
    harness->ms(500);
    EXPECT_EQ(store()["state"], "off");
    // A change made outside the store, as a cloud record would bring.
    UserDataManager::getInstance().skinsData["character_zorbu"] = 1.0;

    openStore();
    json s = store();
    EXPECT_EQ(s["state"], "chooser");
    EXPECT_EQ(s["title"], "storeTitle");
    EXPECT_EQ(s["back"]["visible"], false);
    EXPECT_EQ(s["chooserVisible"], true);
    EXPECT_EQ(s["tabs"]["StorePopupSkinsCnt"]["inFrame"], false);
    openTab("storeSkinsBtn");
    const json tab = tabDump("StorePopupSkinsCnt");
    EXPECT_EQ(tab["page"], 0);
    EXPECT_EQ(tab["indicatorPage"], 0);
    // The 1 written straight into the map means owned, so the card must have changed from its
    // unlock button to its select button.
    EXPECT_EQ(cardDump("StorePopupSkinsCnt", "character_zorbu")["control"], "selectBtn");
}

// The page count is the number of cards divided by three, rounded up: 23 skins need 8 pages and 10
// tracks need 4. A single page has no indicator.
TEST_F(StoreTest, EachTabLaysItsCardsOutInPagesOfThree) {
    struct Case {
        const char* button;
        const char* tab;
        std::size_t cards;
        int pages;
        bool indicator;
    };
    const Case cases[] = {
        {"storeSkinsBtn", "StorePopupSkinsCnt", 23, 8, true},
        {"storeBackgroundsBtn", "StorePopupBgsCnt", 3, 1, false},
        {"storeMusicBtn", "StorePopupMusicCnt", 10, 4, true},
        {"storeUpgradesBtn", "StorePopupUpgradesCnt", 3, 1, false},
    };
    start();
    const float tabW = 432.0f;  // the frame's 440 less 4 on either side
    const float cardW = 128.0f;
    // Three cards take 384 of the 432 points; the other 48 make four gaps of 12, one before, one
    // after and two between the cards.
    const float gap = (tabW - 3.0f * cardW) / 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        openStore();
        openTab(c.button);
        const json t = tabDump(c.tab);
        EXPECT_EQ(t["perPage"], 3);
        EXPECT_EQ(t["pages"], c.pages);
        EXPECT_EQ(t["indicatorVisible"], c.indicator);
        EXPECT_EQ(t["itemsWidth"], c.pages * tabW);
        ASSERT_EQ(t["cards"].size(), c.cards);
        for (std::size_t i = 0; i < c.cards; ++i) {
            const auto k = static_cast<float>(i);
            const auto page = static_cast<float>(i / 3);
            // A page has four gaps but its three cards account for three, so each earlier page
            // adds one more. Card 3 lands at 12 + 3 × 140 + 12 = 444, which is 12 points into the
            // second page at 432.
            EXPECT_FLOAT_EQ(t["cards"][i]["x"].get<float>(), gap + k * (gap + cardW) + page * gap);
        }
        tapOn("closePopupBtn");
        harness->ms(500);
    }
    openStore();
    openTab("storeSkinsBtn");
    // The second skin is owned from the start and has no price at all.
    const json pink = cardDump("StorePopupSkinsCnt", "character_pink");
    EXPECT_EQ(pink["price"], "");
    EXPECT_EQ(pink["orb"], false);
    EXPECT_EQ(pink["control"], "selectBtn");
    EXPECT_EQ(cardDump("StorePopupSkinsCnt", "character_normal")["price"], "FREE");
    // Checked last, after all four tabs have been opened, so that the images of their cards have
    // been asked for.
    EXPECT_TRUE(dump()["missingAssets"].empty()) << dump()["missingAssets"];
}

// A stored 0 means locked for an entry with a price. An entry that costs nothing must ignore it,
// or the player would lose a skin that was free from the start.
TEST_F(StoreTest, AFreeEntryAnOldRecordLockedIsStillOwned) {
    start({{"skinsData", {{"character_pink", 0}}}, {"musicData", {{"rosmelt", 0}}}});
    openStore();
    openTab("storeSkinsBtn");
    EXPECT_EQ(cardDump("StorePopupSkinsCnt", "character_pink")["control"], "selectBtn");
}

TEST_F(StoreTest, TwoSelectsWithin700MsStartOnlyTheSecondTrackWhileTheFirstTrackFades) {
    // Both tracks are marked as owned, so their cards show select buttons and no purchase comes
    // into the timing.
    start({{"musicData", {{"zintaro", 1}, {"hobvale", 1}}}});
    openStore();
    openTab("storeMusicBtn");
    ASSERT_TRUE(sound().isPlaying("rosmelt"));
    tapCard("StorePopupMusicCnt", "zintaro", "selectBtn");
    EXPECT_TRUE(sound().isFading("rosmelt"));
    harness->ms(300);
    // The second press comes 300 ms into the first one's wait. It replaces the pending track and
    // starts a new 700 ms, while the old music goes on fading.
    tapCard("StorePopupMusicCnt", "hobvale", "selectBtn");
    EXPECT_EQ(store()["pendingTrack"], "hobvale");
    // About 800 ms after the first press and 500 ms after the second: too late for the first
    // track, too early for the second.
    harness->ms(500);  // past the first select's start: it was called off
    EXPECT_FALSE(sound().isPlaying("zintaro"));
    EXPECT_FALSE(sound().isPlaying("hobvale"));
    EXPECT_TRUE(sound().isPlaying("rosmelt"));
    harness->ms(250);  // 700 ms after the second press
    EXPECT_TRUE(sound().isPlaying("hobvale"));
    EXPECT_FALSE(sound().isPlaying("rosmelt"));
    EXPECT_FALSE(sound().isPlaying("zintaro"));
    const json d = dump();
    EXPECT_EQ(d["sound"]["music"], "hobvale");
    EXPECT_FLOAT_EQ(d["sound"]["musicVolume"].get<float>(), Main::bgMusicVolumes.at("hobvale"));
    EXPECT_EQ(storedFile()["selectedMusicId"], "hobvale");
    // The first track was selected for a moment, so it must have given the mark back and be merely
    // owned again.
    EXPECT_EQ(cardDump("StorePopupMusicCnt", "zintaro")["control"], "selectBtn");
}

TEST_F(StoreTest, ASelectedTrackStartsAtItsOwnVolume700MsAfterThePress) {
    start({{"musicData", {{"quillfen_ventro", 1}}}});
    openStore();
    openTab("storeMusicBtn");
    showPage("StorePopupMusicCnt", 1);
    tapCard("StorePopupMusicCnt", "quillfen_ventro", "selectBtn");
    // The checks at 650 ms and 750 ms stand on either side of the 700 ms start: silence from the
    // new track before it, the track at its own volume after it.
    harness->ms(650);
    EXPECT_FALSE(sound().isPlaying("quillfen_ventro"));
    EXPECT_TRUE(sound().isFading("rosmelt"));
    harness->ms(100);
    EXPECT_TRUE(sound().isPlaying("quillfen_ventro"));
    EXPECT_FLOAT_EQ(sound().volume("quillfen_ventro"), 0.6f);
}

/// A sequence of presses on the lift card, from a record with these levels and orbs.
struct UpgradeCase {
    const char* what;
    // Levels run from 0 to 40. `bought` is the highest level paid for and `current` the one in
    // use, which can be dialled anywhere from 0 up to `bought`.
    double bought;
    double current;
    double balance;
    const char* presses;  ///< '+' plus, '-' minus, 'y' OK on the popup
    int wantCurrent;
    int wantBought;
    double wantBalance;
    const char* popupAfter;  ///< "ask", "refuse" or "" once the presses are done
};

// From level 3 with 7 bought, four presses reach 7 for nothing and the fifth asks for 10,000 orbs;
// OK then makes both numbers 8 and the balance 0. The other rows hold the ends of the dial, 0 and
// 40, and a balance half an orb short.
const UpgradeCase kUpgradeCases[] = {
    {"free steps up to the levels bought", 7, 3, 10000, "++++", 7, 7, 10000, ""},
    {"the fifth press asks to buy level 8", 7, 3, 10000, "+++++", 7, 7, 10000, "ask"},
    {"a confirmed buy puts the new level in use", 7, 3, 10000, "+++++y", 8, 8, 0, ""},
    {"minus at 0 stays at 0", 0, 0, 0, "-", 0, 0, 0, ""},
    {"minus then plus is free", 5, 5, 0, "--+", 4, 5, 0, ""},
    {"40 of 40 only clicks", 40, 40, 1e6, "+", 40, 40, 1e6, ""},
    {"a fraction of an orb short", 0, 0, 9999.5, "+", 0, 0, 9999.5, "refuse"},
};

TEST_F(StoreTest, TheLiftDialStepsFreelyUpToTheLevelsBoughtAndBuysTheNextAtTenThousand) {
    for (const UpgradeCase& c : kUpgradeCases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The level in use has two places in the record, in the upgrades map and under a key of
        // its own. Both get the same number, so the result does not depend on which one is read.
        start({{"boobsCollected", c.balance},
               {"upgradesData", {{"upgrade_2_MAX", c.bought}, {"upgrade_2_CURR", c.current}}},
               {"upgrade_2_CURR", c.current}});
        openStore();
        openTab("storeUpgradesBtn");
        for (const char* p = c.presses; *p != '\0'; ++p) {
            if (*p == 'y') {
                // The 'y' needs an open popup, so in the table it follows a press that asks. The
                // wait covers the slide-out, after which the level is bought.
                tapOn("popupBtn1");
                harness->ms(500);
            } else {
                tapCard("StorePopupUpgradesCnt", "upgrade_2", *p == '+' ? "plusBtn" : "minusBtn");
                // Long enough for a popup to slide in, so that the next 'y' finds its button in
                // place.
                harness->ms(400);
            }
        }
        const json card = cardDump("StorePopupUpgradesCnt", "upgrade_2");
        EXPECT_EQ(card["current"], c.wantCurrent);
        EXPECT_EQ(card["bought"], c.wantBought);
        // Each level is worth 5 %: level 7 reads "+35%" and level 0 reads "+0%".
        EXPECT_EQ(card["levelNr"], std::to_string(c.wantCurrent * 5).insert(0, 1, '+') + "%");
        EXPECT_EQ(card["name"],
                  "Increase lift speed.\nLevel " + std::to_string(c.wantCurrent) + " (max 40)");
        const json d = dump();
        EXPECT_EQ(d["record"]["boobsCollected"], c.wantBalance);
        const bool popupOpen = d["popup"]["open"] == true;
        EXPECT_EQ(popupOpen, std::string(c.popupAfter) != "");
        if (popupOpen) {
            EXPECT_EQ(d["popup"]["title"], "INCREASE LIFT SPEED");
            // OK is offered only when the balance covers the price; a refusal has the popup
            // without it.
            EXPECT_EQ(d["popup"]["btn1"]["visible"], std::string(c.popupAfter) == "ask");
        }
        // The level in use is on the device at once, after every press.
        const json stored = storedFile();
        EXPECT_EQ(stored["upgrade_2_CURR"], static_cast<double>(c.wantCurrent));
        // The number of levels bought and the balance are looked up in the file only where the
        // case made a purchase, as that is what saves them.
        if (c.wantBought != static_cast<int>(c.bought)) {
            EXPECT_EQ(stored["upgradesData"]["upgrade_2_MAX"], c.wantBought);
            EXPECT_EQ(stored["boobsCollected"], c.wantBalance);
        }
    }
}

TEST_F(StoreTest, TheUpgradeCardsShowTheirLevels) {
    // Nothing is set for the first two upgrades, so their cards show a new record's levels: the
    // first is already at its top level of 10, the second at 0.
    start({{"upgradesData", {{"upgrade_3_MAX", 40}, {"upgrade_3_CURR", 40}}},
           {"upgrade_3_CURR", 40}});
    openStore();
    openTab("storeUpgradesBtn");
    const json gain = cardDump("StorePopupUpgradesCnt", "upgrade_1");
    EXPECT_EQ(gain["name"], "Get more orbs.\nLevel 10 (+500%)");
    EXPECT_EQ(gain["maxed"], true);
    // At the top level there is nothing left to buy, so the price and its orb both disappear.
    EXPECT_EQ(gain["price"], "");
    EXPECT_EQ(gain["orb"], false);
    const json lift = cardDump("StorePopupUpgradesCnt", "upgrade_2");
    EXPECT_EQ(lift["name"], "Increase lift speed.\nLevel 0 (max 40)");
    EXPECT_EQ(lift["levelNr"], "+0%");
    EXPECT_EQ(lift["price"], "10,000");
    // Level 40 at 5 % a level gives 200 %.
    EXPECT_EQ(cardDump("StorePopupUpgradesCnt", "upgrade_3")["levelNr"], "+200%");
}

TEST_F(StoreTest, TheCloseButtonWaitsForTheSlideInAndTheBackButtonForTheTabsFadeIn) {
    start();
    tapOn("storeBtn");
    harness->ms(100);
    EXPECT_EQ(store()["state"], "slidingIn");
    // Pressed 100 ms into the slide-in. The press must be dropped and not kept for later, since
    // the store is found open at its chooser afterwards.
    tapOn("closePopupBtn");
    harness->ms(400);
    EXPECT_EQ(store()["state"], "chooser");

    tapOn("storeSkinsBtn");
    harness->ms(300);
    EXPECT_EQ(store()["state"], "changingTab");
    EXPECT_EQ(store()["back"]["visible"], false);
    // At about 550 ms the title has already changed but the tab is still fading in, so there is no
    // way back yet.
    harness->ms(250);
    EXPECT_EQ(store()["back"]["visible"], false);
    EXPECT_EQ(store()["title"], "skinsTitle");
    harness->ms(100);  // 0.6 s and a frame after the press
    EXPECT_EQ(store()["state"], "tabOpen");
    EXPECT_EQ(store()["back"]["visible"], true);

    tapOn("popupBackBtn");
    // Going back is a change of the same length, and it must end with the chooser fully opaque and
    // the tab out of the frame.
    harness->ms(650);
    const json s = store();
    EXPECT_EQ(s["state"], "chooser");
    EXPECT_EQ(s["title"], "storeTitle");
    EXPECT_EQ(s["chooserAlpha"], 1.0);
    EXPECT_EQ(s["tabs"]["StorePopupSkinsCnt"]["inFrame"], false);
    tapOn("closePopupBtn");
    harness->ms(500);
    EXPECT_EQ(store()["state"], "off");
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
}

TEST_F(StoreTest, TheBackKeyClosesTheMessagePopupOverTheStoreFirstAndThenTheStore) {
    start();
    openStore();
    openTab("storeSkinsBtn");
    tapCard("StorePopupSkinsCnt", "character_gamers", "unlockBtn");
    harness->ms(400);
    // The message popup comes first in the list and is also the one that the back key closes
    // first.
    EXPECT_EQ(dump()["popupsOnStage"], json::array({"popup", "storePopup"}));
    // One press closes one popup: the first must leave the store open beneath, and the second
    // closes the store.
    harness->backKey();
    harness->ms(500);
    EXPECT_EQ(dump()["popupsOnStage"], json::array({"storePopup"}));
    harness->backKey();
    harness->ms(500);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
}

// Interrupts a tab change with a close, and the close with a new opening. What is left of the
// first two must not reach the store that is shown in the end.
TEST_F(StoreTest, ClosingDuringATabChangeReopensAtTheChooser) {
    start();
    openStore();
    tapOn("storeMusicBtn");
    harness->ms(50);
    // The back key arrives 50 ms into the 600 ms change, when the tab has barely begun to replace
    // the chooser.
    harness->backKey();  // not blocked by the change
    harness->ms(250);
    // Shown again while it slides out and while the old change would still be fading in.
    main->storePopup->showPopup();
    // By now about a second has passed since the tab was pressed, so the old change would have
    // ended and left its title, its fade or its tab behind if it were still running.
    harness->ms(700);
    const json s = store();
    EXPECT_EQ(s["state"], "chooser");
    EXPECT_EQ(s["title"], "storeTitle");
    EXPECT_EQ(s["back"]["visible"], false);
    EXPECT_EQ(s["chooserVisible"], true);
    EXPECT_EQ(s["chooserAlpha"], 1.0);
    EXPECT_EQ(s["titleAlpha"], 1.0);
    EXPECT_EQ(s["tabs"]["StorePopupMusicCnt"]["inFrame"], false);
}

// The fraction is cut off, not rounded: 250.9 reads "250", so the store never shows an orb that
// the player cannot spend.
TEST_F(StoreTest, TheBalanceShowsItsWholePartWithTheOrbSevenPointsRightOfIt) {
    start({{"boobsCollected", 250.9}});
    openStore();
    const json s = store();
    EXPECT_EQ(s["balance"], "250");
    EXPECT_EQ(s["balanceX"], 10.0);
    EXPECT_EQ(s["balanceY"], 245.0);
    // The orb's place follows the width of the number and is rounded to a whole point: a number
    // 30.4 wide would put it at 10 + 30.4 + 7 = 47.4, so at 47.
    EXPECT_FLOAT_EQ(s["iconX"].get<float>(),
                    std::round(s["balanceX"].get<float>() + s["balanceWidth"].get<float>() + 7.0f));
}

TEST_F(StoreTest, TheSelectedSkinBackgroundAndLevelsReachTheNextRun) {
    // Four levels are bought but none is in use, and the balance is 0, so the presses below can
    // only be free steps.
    start({{"boobsCollected", 0},
           {"skinsData", {{"character_tolvane", 1}}},
           {"bgsData", {{"bg_island", 1}}},
           {"upgradesData", {{"upgrade_2_MAX", 4}, {"upgrade_2_CURR", 0}}}});
    openStore();
    openTab("storeSkinsBtn");
    showPage("StorePopupSkinsCnt", 1);
    tapCard("StorePopupSkinsCnt", "character_tolvane", "selectBtn");
    tapOn("popupBackBtn");
    harness->ms(650);
    openTab("storeBackgroundsBtn");
    tapCard("StorePopupBgsCnt", "bg_island", "selectBtn");
    tapOn("popupBackBtn");
    harness->ms(650);
    openTab("storeUpgradesBtn");
    for (int i = 0; i < 4; ++i) {
        // No wait is needed between the presses, because a free step opens no popup.
        tapCard("StorePopupUpgradesCnt", "upgrade_2", "plusBtn");
    }
    tapOn("closePopupBtn");
    harness->ms(500);
    tapOn("playBtn");
    harness->ms(1000);
    const json d = dump();
    // The background decides which gameplay state runs, so choosing the island shows in the
    // state's name.
    EXPECT_EQ(d["state"], "GameplayStateIsland");
    EXPECT_EQ(d["stateData"]["skin"], "character_tolvane");
    // Each level in use adds 0.027 to the lift: 1 + 4 × 0.027 = 1.108.
    EXPECT_DOUBLE_EQ(d["stateData"]["multipliers"]["lift1"].get<double>(), 1.0 + 4 * 0.027);
}

TEST_F(StoreTest, TheAutopilotsVisitBuysWhatItCanAffordInEveryTabThroughTouchesAlone) {
    start({{"boobsCollected", 100000}});
    StoreShopper shopper(harness->engine());
    ASSERT_TRUE(visitTheStore(shopper, 6000)) << "the visit did not end";
    // One purchase in each of the three catalogues and two levels for each of two upgrades. About
    // 55,000 orbs are left, enough for five more levels, so it is not the balance that ends the
    // visit.
    EXPECT_EQ(shopper.visits(), 1u);
    EXPECT_EQ(shopper.unlocks(), 3u);
    EXPECT_EQ(shopper.levelsBought(), 4u);
    // What the confirmations asked, read off their messages.
    EXPECT_EQ(shopper.spent(), 250 + 2500 + 2000 + 4 * 10000);
    // Lets the last popup slide out and the selected track get past its 700 ms wait before the
    // final look.
    harness->ms(1000);
    const json d = dump();
    EXPECT_TRUE(d["popupsOnStage"].empty());
    const json& r = d["record"];
    EXPECT_EQ(r["selectedSkin"], "character_gamers");
    EXPECT_EQ(r["selectedBg"], "bg_island");
    EXPECT_EQ(r["selectedMusicId"], "zintaro");
    EXPECT_EQ(d["sound"]["music"], "zintaro");
    EXPECT_EQ(r["upgradesData"]["upgrade_2_MAX"], 2.0);
    EXPECT_EQ(r["upgradesData"]["upgrade_3_CURR"], 2.0);
    // The record must have lost what the popups asked for: 100,000 − 44,750 = 55,250. The
    // shopper's own sum was read from the messages, so the two figures check each other.
    EXPECT_EQ(r["boobsCollected"], 100000.0 - 250 - 2500 - 2000 - 4 * 10000);
    EXPECT_EQ(storedFile()["boobsCollected"], r["boobsCollected"]);
}

}  // namespace
}  // namespace pf::test
