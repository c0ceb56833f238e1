/*
 * Maps the name of a home or loading picture to the function that paints it. paintHomeArt searches
 * a table that is built on first use and then kept for the rest of the run. Plain pictures are
 * listed directly, while addButton enters each button twice, under its name and under that name
 * with "Down" added.
 */
#include "HomeArt.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "HomeButtons.h"
#include "HomeDecor.h"
#include "HomeSky.h"
#include "LogoArt.h"
#include "MascotOnCloud.h"
#include "PlayButton.h"

namespace assetgen::art {
namespace {

using home::Sheep;
using home::Trophy;
using Painter = std::function<void(Canvas&)>;

/// A button's up picture and its "Down" twin.
void addButton(std::vector<std::pair<std::string, Painter>>& table, const std::string& name,
               const std::function<void(Canvas&, bool)>& paint) {
    // `paint` is captured by value because the reference may point to a temporary that ends with
    // this call, while the table entry lives on.
    table.emplace_back(name, [paint](Canvas& c) { paint(c, false); });
    table.emplace_back(name + "Down", [paint](Canvas& c) { paint(c, true); });
}

const std::vector<std::pair<std::string, Painter>>& painters() {
    // A static local is initialised once, on the first call, so later lookups reuse the same
    // table.
    static const auto table = [] {
        std::vector<std::pair<std::string, Painter>> t{
            {"homeBg", home::paintHomeSky},
            {"loading.bg", home::paintHomeSky},
            {"loading.logo", home::paintLoadingLogo},
            {"loading.loadingTf", home::paintLoadingWords},
            {"homePageSheep1", [](Canvas& c) { home::paintSheep(c, Sheep::Middle); }},
            {"homePageSheep2", [](Canvas& c) { home::paintSheep(c, Sheep::Small); }},
            {"homePageSheep3", [](Canvas& c) { home::paintSheep(c, Sheep::Big); }},
            {"homePageBoob1", home::paintHomeOrb},
            {"homePageBoob2", home::paintHomeOrb},
            {"homeIconBg", home::paintIconSquare},
            {"homePageQFOnCloud1", home::paintMascotOnCloud},
            {"homeBar2", [](Canvas& c) { home::paintDailyBar(c, false); }},
            {"homeBar1", [](Canvas& c) { home::paintDailyBar(c, true); }},
            {"homeLogo", home::paintHomeLogo},
            {"closeBg", home::paintCloseBg},
        };
        // Painters that need a further choice, such as which trophy, are wrapped in a lambda that
        // fixes it and leaves only the canvas and `down`.
        addButton(t, "playBtn", home::paintPlayButton);
        addButton(t, "highScoreBtn1",
                  [](Canvas& c, bool down) { home::paintTrophyButton(c, Trophy::Distance, down); });
        addButton(t, "highScoreBtn2",
                  [](Canvas& c, bool down) { home::paintTrophyButton(c, Trophy::Fight, down); });
        addButton(t, "storeBtn", home::paintStoreButton);
        addButton(t, "missionsBtn", home::paintMissionsButton);
        addButton(t, "soundOnBtn",
                  [](Canvas& c, bool down) { home::paintSoundButton(c, true, down); });
        addButton(t, "soundOffBtn",
                  [](Canvas& c, bool down) { home::paintSoundButton(c, false, down); });
        addButton(t, "closeBtn", home::paintCloseButton);
        addButton(t, "settingsBtn", home::paintSettingsButton);
        return t;
    }();
    return table;
}

}  // namespace

// The search compares names exactly and stops at the first match, so a second entry with the same
// name would never be reached. The frame arguments are ignored: these pictures do not animate.
void paintHomeArt(Canvas& canvas, const std::string& name, int /*frame*/, int /*frameCount*/) {
    for (const auto& [known, paint] : painters()) {
        if (known == name) {
            paint(canvas);
            return;
        }
    }
    // An unknown name throws instead of leaving the canvas blank, so a misspelt name shows up at
    // once.
    throw std::invalid_argument("no home picture named '" + name + "'");
}

}  // namespace assetgen::art
