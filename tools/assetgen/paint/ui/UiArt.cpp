/*
 * Finds a picture by its name and runs the painter stored under that name. Small helpers wrap
 * painters of different signatures into callables that need just a canvas, makeCatalogue files
 * these in a map, and paintUiArt looks the name up there. A button takes two entries, so its
 * pressed look is picked by name and not by an argument. Names are matched exactly, case included.
 */
#include "UiArt.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "UiPainters.h"
#include "UiParts.h"

namespace assetgen::art {

namespace {

using Paint = std::function<void(Canvas&)>;
using PaintButton = std::function<void(Canvas&, bool down)>;
using Catalogue = std::map<std::string, Paint>;

void still(Catalogue& all, const std::string& name, Paint paint) {
    // A name entered twice keeps the later painter, with no error.
    all[name] = std::move(paint);
}

/// A button enters as NAME and NAMEDown.
void button(Catalogue& all, const std::string& name, const PaintButton& paint) {
    // The painter is captured by copy because the reference may be to a temporary, such as the
    // result of words(), that is gone long before the entry is used.
    all[name] = [paint](Canvas& c) { paint(c, false); };
    all[name + "Down"] = [paint](Canvas& c) { paint(c, true); };
}

PaintButton words(Color body, std::string text, double maxSize) {
    // Captures by value: the closure stays in the catalogue after these parameters are gone.
    return [=](Canvas& c, bool down) { ui::paintWordsButton(c, down, body, text, maxSize); };
}

Paint title(std::string text) {
    return [=](Canvas& c) { ui::paintTitle(c, text); };
}

PaintButton tab(ui::StoreTab which) {
    return [=](Canvas& c, bool down) { ui::paintStoreTabButton(c, down, which); };
}

/// Every picture of the group by its exact name.
Catalogue makeCatalogue() {
    using namespace ui;
    using palette::pinkStrong;
    Catalogue all;

    button(all, "pauseBtn", paintPauseButton);
    // Gives mission1 to mission4 and mission1Done to mission4Done; paintMissionIcon takes the
    // numbers 1 to 4. Each lambda copies i, which changes on the next turn.
    for (int i = 1; i <= 4; ++i) {
        still(all, "mission" + std::to_string(i),
              [i](Canvas& c) { paintMissionIcon(c, i, false); });
        still(all, "mission" + std::to_string(i) + "Done",
              [i](Canvas& c) { paintMissionIcon(c, i, true); });
    }
    still(all, "missionDoneSign", paintMissionDoneSign);

    // Message popup.
    still(all, "popupBg", paintMessagePanel);
    still(all, "popupTitleBg", paintMessageTitleBar);
    button(all, "popupOkBtn", words(pinkStrong, "OK", 20));
    button(all, "popupCancelBtn", words(tone::mauve, "CANCEL", 17));
    // The same picture as popupCancelBtn, under a second name.
    button(all, "cancelBtn", words(tone::mauve, "CANCEL", 17));

    // Pause and game-over popup.
    still(all, "storePopupBg", paintLightPanel);
    still(all, "gamePausedTitle", title("GAME PAUSED"));
    still(all, "gameOverTitle", title("GAME OVER"));
    button(all, "homeBtn", paintHomeButton);
    button(all, "resumeGameBtn", paintResumeButton);
    button(all, "replayBtn", paintReplayButton);

    // Missions popup.
    still(all, "missions_bg", paintLightPanel);
    still(all, "missionsTitle", title("MISSIONS"));
    button(all, "popupCloseBtn", words(pinkStrong, "CLOSE", 15));

    // Store frame.
    button(all, "popupBackBtn", paintBackButton);
    button(all, "closePopupBtn", paintCloseXButton);
    still(all, "storeTitle", title("STORE"));
    still(all, "skinsTitle", title("SKINS"));
    still(all, "backgroundsTitle", title("BACKGROUNDS"));
    still(all, "musicTitle", title("MUSIC"));
    still(all, "upgradesTitle", title("UPGRADES"));
    button(all, "storeSkinsBtn", tab(StoreTab::Skins));
    button(all, "storeBackgroundsBtn", tab(StoreTab::Backgrounds));
    button(all, "storeMusicBtn", tab(StoreTab::Music));
    button(all, "storeUpgradesBtn", tab(StoreTab::Upgrades));

    // Card controls.
    button(all, "unlockBtn", paintUnlockButton);
    button(all, "selectBtn", paintSelectButton);
    still(all, "selectedImg", paintSelectedMark);
    still(all, "maxedLabel", paintMaxedMark);
    // The last argument of paintStepButton picks plus or minus, so it is bound here to leave the
    // signature button() expects.
    button(all, "minusBtn", [](Canvas& c, bool down) { paintStepButton(c, down, false); });
    button(all, "plusBtn", [](Canvas& c, bool down) { paintStepButton(c, down, true); });
    still(all, "pageIndicatorItem", [](Canvas& c) { paintPageDot(c, false); });
    still(all, "pageIndicatorSelectedItem", [](Canvas& c) { paintPageDot(c, true); });

    // Settings panel.
    still(all, "settingsTitle", title("SETTINGS"));
    still(all, "sliderTrack", paintSliderTrack);
    button(all, "sliderKnob", paintSliderKnob);
    // The two switch positions are separate buttons, so there are four entries: switchOn,
    // switchOnDown, switchOff and switchOffDown.
    button(all, "switchOn", words(tone::leaf, "ON", 14));
    button(all, "switchOff", words(tone::mauve, "OFF", 14));
    return all;
}

}  // namespace

// The frame arguments are ignored, so a name gives the same picture for every frame.
void paintUiArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    (void)frame;
    (void)frameCount;
    // Built on the first call and kept for the rest of the run; later calls only search it.
    static const Catalogue catalogue = makeCatalogue();
    const auto it = catalogue.find(name);
    // An unknown name throws before anything is painted, with the name in the message.
    if (it == catalogue.end()) {
        throw std::invalid_argument("paintUiArt: no picture named '" + name + "'");
    }
    it->second(canvas);
}

}  // namespace assetgen::art
