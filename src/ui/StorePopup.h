#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "ui/PanelPopup.h"
#include "ui/StoreContext.h"

namespace pf {

class Popup;
class StoreTab;
class StorePopupSkinsCnt;
class StorePopupBgsCnt;
class StorePopupMusicCnt;
class StorePopupUpgradesCnt;

/// The store: a framed panel over a dimmed screen that opens at a chooser of four tabs
/// (skins, backgrounds, music, upgrades) and cross-fades to the tab pressed; a back button
/// returns to the chooser, a close button closes the store. The orb balance stands in the
/// frame's bottom-left corner.
///
/// Main builds one after the assets are loaded and keeps it until the app exits; it must be
/// owned by a std::shared_ptr, since showing it puts it on the stage. The engine and the
/// message popup must outlive it. A tab change takes 0.6 s, during which a touch blocker
/// covers the frame; the back key is not blocked and may close the store meanwhile.
class StorePopup : public PanelPopup {
  public:
    /// `messages` asks the tabs' confirmations; `musicVolumes` is each track's volume.
    StorePopup(Engine& engine, Popup* messages, const std::map<std::string, float>* musicVolumes);
    ~StorePopup() override;

    /// Opens the store at its chooser, centred in the band of `availableHT` points from the
    /// top of the screen (-1: the screen height less 50).
    void showPopup(float availableHT = -1);

    /// The balance text from the record, placed again.
    void refreshBoobsNr();
    /// Pass on to the upgrades tab and the skins tab: a change of the record made outside
    /// the store shows in them at once.
    void refreshUpgradesLevels();
    void refreshSkinsUnlockedStatuses();

    /// Height of the band the tabs' message popup is centred in (default: -1).
    std::function<float()> availableHeight;
    /// The balance changed in a tab (after the store's own balance followed): the screen
    /// under the store follows too.
    std::function<void()> onBalanceChanged;
    /// A track selected in the music tab has started.
    std::function<void(const std::string& id, SoundManager::Instance instance)> onMusicStarted;

    enum class Tab { Skins, Backgrounds, Music, Upgrades };
    /// The open tab, or null at the chooser.
    [[nodiscard]] StoreTab* currentTab() const { return _currentCnt; }
    [[nodiscard]] StoreTab& tab(Tab t) const;
    /// True while a tab change covers the frame.
    [[nodiscard]] bool changingTab() const { return _disabler->parent() != nullptr; }

    static constexpr float BLACK_BG_ALPHA = 0.8f;
    static constexpr float PANEL_HEIGHT = 280.0f;
    /// Each half of a tab change, in seconds: what leaves fades out, then what comes fades in.
    static constexpr double TAB_FADE_TIME = 0.3;
    /// Where the tabs stand in the frame, and how much narrower and how high they are.
    static constexpr float TAB_X = 4.0f;
    static constexpr float TAB_Y = 53.0f;
    static constexpr float TAB_HEIGHT = 178.0f;
    /// Back and close buttons' distance from the frame's edges.
    static constexpr float EDGE = 10.0f;
    /// The balance: its left edge, its gap above the frame's bottom, the icon's gap.
    static constexpr float BALANCE_X = 10.0f;
    static constexpr float BALANCE_BOTTOM_GAP = 2.0f;
    static constexpr float BALANCE_HEIGHT = 33.0f;
    static constexpr float ICON_GAP = 7.0f;

  private:
    /// "state" (off, slidingIn, chooser, changingTab, tabOpen, slidingOut), "title", "tab",
    /// "balance", "balanceX", "balanceY", "iconX", "iconY", "back", "close", "tabs" (each
    /// tab's dump), "chooserVisible", "chooserAlpha", "panelWidth", "panelHeight".
    void dumpContents(nlohmann::json& out) const override;
    void setTitle(const std::string& picture);
    void placeBalance();
    void openTab(Tab t);
    void back();
    /// Fades `objects` to `toAlpha` linearly over TAB_FADE_TIME, showing them first (fading
    /// in) or hiding them at 0 (fading out), then runs `done`.
    void fadeGroup(std::initializer_list<DisplayObject*> objects, float toAlpha,
                   std::function<void()> done);
    /// Ends any tab change at once: the blocker goes, the faded parts are fully shown.
    void endTabChange();

    StoreContext _ctx;
    std::shared_ptr<Button> _backBtn;
    std::shared_ptr<Button> _closeBtn;
    std::shared_ptr<Image> _title;
    std::string _titlePicture;
    std::shared_ptr<TextField> _boobsCollectedTf1;
    std::shared_ptr<Image> _boob;
    std::shared_ptr<Container> _btnsCnt;
    std::array<std::shared_ptr<Button>, 4> _tabBtns;  ///< skins, backgrounds, music, upgrades
    std::shared_ptr<StorePopupSkinsCnt> _skinsCnt;
    std::shared_ptr<StorePopupBgsCnt> _bgsCnt;
    std::shared_ptr<StorePopupMusicCnt> _musicCnt;
    std::shared_ptr<StorePopupUpgradesCnt> _upgradesCnt;
    StoreTab* _currentCnt = nullptr;
    /// The tab that is in the frame (open, or fading out after a back), or null.
    StoreTab* _shownCnt = nullptr;
    std::shared_ptr<Quad> _disabler;
    std::array<std::function<void()>, 4> _tabActions;
    std::function<void()> _backAction;
    std::function<void()> _closeAction;
};

}  // namespace pf
