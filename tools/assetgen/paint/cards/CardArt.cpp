/*
 * Turns a card name into one cards::paintCard call, choosing the layout, the rim tint and the
 * function that paints the preview. Skin names share one path through skinCard, which passes the
 * hero id on to the scene; the other cards are matched by their full name. A name that matches
 * nothing throws before anything is drawn.
 */
#include "CardArt.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "CardFrame.h"
#include "CardScenes.h"

namespace assetgen::art {

namespace {

using namespace palette;
using cards::kMusicCard;
using cards::kStandardCard;

/// The skins sold in the store after the default one, in store order; each card shows the
/// hero picture "character_" + id.
constexpr std::array<std::string_view, 22> kStoreSkinIds = {
    "pink",     "gamers",  "tolvane", "quorvel",  "plenxo",    "ruvendash",  "sopharin", "dallowyn",
    "felgrim",  "wendrix", "yarbo",   "ombrik",   "zorbu",     "pirreNovak", "nolquist", "zephrona",
    "lindquor", "tebrell", "orvello", "crumbolt", "ulverHame", "dravenkoll",
};

// One rim tint per store tab.
constexpr Color kSkinAccent = pinkStrong;
constexpr Color kBackgroundAccent = Color::hex(0x9575CD);
constexpr Color kMusicAccent = Color::hex(0x29B6F6);
constexpr Color kUpgradeAccent = Color::hex(0xFFA726);

void skinCard(Canvas& c, const std::string& heroId) {
    // The lambda holds heroId by reference, even when the caller passed a temporary string. That
    // works because paintCard runs the scene before it returns; a painter kept for later would
    // need its own copy.
    cards::paintCard(c, kStandardCard, kSkinAccent,
                     [&](Canvas& s, double w, double h) { cards::skinScene(s, w, h, heroId); });
}

}  // namespace

void paintCardArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    (void)frame;
    (void)frameCount;
    constexpr std::string_view kSkinPrefix = "skin_";
    // Handled apart because "default" is not in kStoreSkinIds and its hero is called
    // "character_normal". For the others the id carries over: "skin_pink" shows "character_pink",
    // while "skin_normal" is not in the list and throws.
    if (name == "skin_default") {
        skinCard(canvas, "character_normal");
    } else if (name.starts_with(kSkinPrefix) &&
               std::ranges::find(kStoreSkinIds, std::string_view(name).substr(
                                                    kSkinPrefix.size())) != kStoreSkinIds.end()) {
        skinCard(canvas, "character_" + name.substr(kSkinPrefix.size()));
    } else if (name == "bgUpgrade_skiesOfPink") {
        cards::paintCard(canvas, kStandardCard, kBackgroundAccent, cards::skiesOfPinkScene);
    } else if (name == "bgUpgrade_isand") {
        cards::paintCard(canvas, kStandardCard, kBackgroundAccent, cards::islandScene);
    } else if (name == "bgUpgrade_stage") {
        cards::paintCard(canvas, kStandardCard, kBackgroundAccent, cards::stageScene);
    } else if (name == "musicItemBg") {
        cards::paintCard(canvas, kMusicCard, kMusicAccent, cards::musicScene);
    } else if (name == "upgrade_1") {
        cards::paintCard(canvas, kStandardCard, kUpgradeAccent, cards::orbsGainScene);
    } else if (name == "upgrade_2") {
        cards::paintCard(canvas, kStandardCard, kUpgradeAccent, cards::liftSpeedScene);
    } else if (name == "upgrade_3") {
        cards::paintCard(canvas, kStandardCard, kUpgradeAccent, cards::dropSpeedScene);
    } else {
        throw std::invalid_argument("not a store card: '" + name + "'");
    }
}

}  // namespace assetgen::art
