#include "HomeArt.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "HomePainters.h"

namespace assetgen::art {

namespace {

using Painter = std::function<void(Canvas&)>;

const std::map<std::string, Painter>& painters() {
    using namespace home;
    static const std::map<std::string, Painter> table = [] {
        std::map<std::string, Painter> t;
        // A button NAME and its pressed picture NAMEDown share one painter.
        auto button = [&t](const std::string& name, std::function<void(Canvas&, bool)> paint) {
            t[name] = [paint](Canvas& c) { paint(c, false); };
            t[name + "Down"] = [paint](Canvas& c) { paint(c, true); };
        };
        auto menu = [&button](const std::string& name, MenuIcon icon) {
            button(name, [icon](Canvas& c, bool down) { paintMenuButton(c, icon, down); });
        };
        t["homeBg"] = paintHomeBackdrop;
        t["homePageSheep1"] = [](Canvas& c) { paintSheep(c, 1); };
        t["homePageSheep2"] = [](Canvas& c) { paintSheep(c, 2); };
        t["homePageSheep3"] = [](Canvas& c) { paintSheep(c, 3); };
        t["homePageBoob1"] = paintDecorOrb;
        t["homePageBoob2"] = paintDecorOrb;
        t["homeIconBg"] = paintIconFrame;
        button("playBtn", paintPlayButton);
        menu("highScoreBtn1", MenuIcon::DistanceTrophy);
        menu("highScoreBtn2", MenuIcon::FightTrophy);
        menu("storeBtn", MenuIcon::Store);
        menu("missionsBtn", MenuIcon::Missions);
        t["homePageQFOnCloud1"] = paintMascotOnCloud;
        t["homeBar2"] = paintBarTrack;
        t["homeBar1"] = paintBarFill;
        t["homeLogo"] = paintPixelLogo;
        button("soundOnBtn", [](Canvas& c, bool down) { paintSoundButton(c, true, down); });
        button("soundOffBtn", [](Canvas& c, bool down) { paintSoundButton(c, false, down); });
        t["closeBg"] = paintClosePlate;
        button("closeBtn", paintCloseButton);
        t["loading.bg"] = paintLoadingBackdrop;
        t["loading.logo"] = paintLoadingLogo;
        t["loading.loadingTf"] = paintLoadingWords;
        return t;
    }();
    return table;
}

}  // namespace

void paintHomeArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    (void)frame;
    (void)frameCount;
    const auto& table = painters();
    const auto it = table.find(name);
    if (it == table.end()) {
        throw std::invalid_argument("not a home picture: " + name);
    }
    it->second(canvas);
}

}  // namespace assetgen::art
