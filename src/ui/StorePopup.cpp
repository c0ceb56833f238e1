/*
 * Runs the store as a chooser and four tabs that trade places in one frame through two fades in a
 * row. openTab and back both put _disabler into the panel, and its having a parent is the flag
 * that a change is under way; the end of the second fade takes it out again. _currentCnt is the
 * tab that counts as open and _shownCnt the one in the frame, and they differ while back is
 * fading. The tabs reach the store through the callbacks in _ctx, and showPopup brings everything
 * back to the chooser, whatever state the last closing left.
 */
#include "StorePopup.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/Rounding.h"
#include "engine/Tweens.h"
#include "progress/UserDataManager.h"
#include "ui/StorePopupBgsCnt.h"
#include "ui/StorePopupMusicCnt.h"
#include "ui/StorePopupSkinsCnt.h"
#include "ui/StorePopupUpgradesCnt.h"

namespace pf {

namespace {
/// The chooser's buttons in tab order: picture (pressed: + "Down"), place in the frame, and
/// the title picture of the tab each opens.
struct TabButton {
    const char* picture;
    float x;
    float y;
    const char* title;
};
// The order must match the Tab enum: the constructor casts an index of this table to a Tab, and
// openTab uses the Tab as an index here to find the title.
constexpr std::array<TabButton, 4> kTabButtons{{
    {"storeSkinsBtn", 36.0f, 56.0f, "skinsTitle"},
    {"storeBackgroundsBtn", 178.0f, 56.0f, "backgroundsTitle"},
    {"storeMusicBtn", 320.0f, 56.0f, "musicTitle"},
    {"storeUpgradesBtn", 264.0f, 156.0f, "upgradesTitle"},
}};
constexpr const char* kStoreTitle = "storeTitle";
}  // namespace

// _ctx is filled by position, so its values must follow the field order of StoreContext. Its
// callbacks start empty and are set in the body, before the tabs that receive _ctx are built.
StorePopup::StorePopup(Engine& engine, Popup* messages,
                       const std::map<std::string, float>* musicVolumes)
    : PanelPopup(engine, {.name = "StorePopup",
                          .logTag = "STORE POPUP",
                          .background = "storePopupBg",
                          .dimAlpha = BLACK_BG_ALPHA,
                          .height = PANEL_HEIGHT}),
      _ctx{engine, messages, nullptr, nullptr, nullptr, musicVolumes, nullptr} {
    // This and the callbacks below look at the store's public members at each call, so the owner
    // may set or replace them after construction. One that is not set is skipped, or here gives
    // -1.
    _ctx.availableHeight = [this] { return availableHeight ? availableHeight() : -1.0f; };
    // changingTab() reads _disabler, which is made at the end of this constructor, so nothing may
    // ask this before then.
    _ctx.answering = [this] { return interactive() && !changingTab(); };
    _ctx.balanceChanged = [this] {
        refreshBoobsNr();
        if (onBalanceChanged) {
            onBalanceChanged();
        }
    };
    _ctx.musicStarted = [this](const std::string& id, SoundManager::Instance instance) {
        if (onMusicStarted) {
            onMusicStarted(id, instance);
        }
    };

    AssetRegistry& assets = engine.assets();
    const float frameW = background().width();
    const float frameH = background().height();

    _btnsCnt = std::make_shared<Container>();
    _btnsCnt->name = "btnsCnt";
    panel().addChild(_btnsCnt);
    for (std::size_t i = 0; i < kTabButtons.size(); ++i) {
        const TabButton& b = kTabButtons[i];
        auto button = std::make_shared<Button>(&assets.frame(b.picture),
                                               &assets.frame(std::string(b.picture) + "Down"));
        button->name = b.picture;
        button->x = b.x;
        button->y = b.y;
        _tabActions[i] = [this, i] { openTab(static_cast<Tab>(i)); };
        addPanelButton(button, _tabActions[i]);
        _btnsCnt->addChild(button);
        _tabBtns[i] = button;
    }

    _backBtn =
        std::make_shared<Button>(&assets.frame("popupBackBtn"), &assets.frame("popupBackBtnDown"));
    _backBtn->name = "popupBackBtn";
    _backBtn->x = EDGE;
    _backBtn->y = EDGE;
    _backBtn->visible = false;
    _backAction = [this] { back(); };
    addPanelButton(_backBtn, _backAction);
    panel().addChild(_backBtn);

    _closeBtn = std::make_shared<Button>(&assets.frame("closePopupBtn"),
                                         &assets.frame("closePopupBtnDown"));
    _closeBtn->name = "closePopupBtn";
    // The gap is measured from the right: a 40-point button in a 460-point frame stands at 460 -
    // 40 - 10 = 410.
    _closeBtn->x = roundHalfUp(frameW - _closeBtn->width() - EDGE);
    _closeBtn->y = EDGE;
    _closeAction = [this] { hidePopup(); };
    addPanelButton(_closeBtn, _closeAction);
    panel().addChild(_closeBtn);

    _title = std::make_shared<Image>(&assets.frame(kStoreTitle));
    _title->name = "title";
    _title->y = TITLE_Y;
    panel().addChild(_title);
    setTitle(kStoreTitle);

    _boobsCollectedTf1 = std::make_shared<TextField>(
        100.0f, BALANCE_HEIGHT, "", assets.font("munro_pinkBorder"), 20.0f, Color::hex(0xFFFFFF));
    _boobsCollectedTf1->name = "boobsCollectedTf1";
    _boobsCollectedTf1->setAlign(HAlign::Left, VAlign::Center);
    // The field's width follows its text, so the 100 above is just a starting width, and the icon
    // beside it has to be placed again whenever the number changes.
    _boobsCollectedTf1->setAutoSize(TextField::AutoSize::Horizontal);
    _boobsCollectedTf1->touchable = false;
    panel().addChild(_boobsCollectedTf1);
    _boob = std::make_shared<Image>(&assets.frame("blue tit bigger"));
    _boob->name = "boob";
    _boob->touchable = false;
    panel().addChild(_boob);
    placeBalance();

    // Leaves the 4 points of TAB_X free on both sides, so a tab is 8 points narrower than the
    // frame.
    const float tabW = frameW - 2.0f * TAB_X;
    _skinsCnt = std::make_shared<StorePopupSkinsCnt>(_ctx, tabW, TAB_HEIGHT);
    _bgsCnt = std::make_shared<StorePopupBgsCnt>(_ctx, tabW, TAB_HEIGHT);
    _musicCnt = std::make_shared<StorePopupMusicCnt>(_ctx, tabW, TAB_HEIGHT);
    _upgradesCnt = std::make_shared<StorePopupUpgradesCnt>(_ctx, tabW, TAB_HEIGHT);
    for (StoreTab* t :
         {static_cast<StoreTab*>(_skinsCnt.get()), static_cast<StoreTab*>(_bgsCnt.get()),
          static_cast<StoreTab*>(_musicCnt.get()), static_cast<StoreTab*>(_upgradesCnt.get())}) {
        // The tabs get their place here but stay out of the panel until openTab adds them.
        t->x = TAB_X;
        t->y = TAB_Y;
    }

    // Fully transparent, as it is there for touches and not for looks. It is also the target under
    // which each fade is registered, so stopping the tweens of this one object ends a tab change.
    _disabler = std::make_shared<Quad>(frameW, frameH, Color::hex(0x000000));
    _disabler->name = "disabler";
    _disabler->alpha = 0.0f;
}

StorePopup::~StorePopup() {
    // The tab change's fades hold `this`.
    engine().tweens().stopTarget(_disabler.get());
}

// Upgrades leaves the switch for the last return, so that every path returns a tab.
StoreTab& StorePopup::tab(Tab t) const {
    switch (t) {
        case Tab::Skins:
            return *_skinsCnt;
        case Tab::Backgrounds:
            return *_bgsCnt;
        case Tab::Music:
            return *_musicCnt;
        case Tab::Upgrades:
            break;
    }
    return *_upgradesCnt;
}

// Takes on the new picture's own size before centring, because x is worked out from the width: a
// title 100 wide in a frame 460 wide goes to 230 - 50 = 180. The name is kept for the dump.
void StorePopup::setTitle(const std::string& picture) {
    _titlePicture = picture;
    _title->setFrame(&engine().assets().frame(picture));
    _title->setWidth(_title->frame()->width);
    _title->setHeight(_title->frame()->height);
    _title->x = roundHalfUp(background().width() / 2.0f - _title->width() / 2.0f);
}

// The text goes first, since the icon is placed from its position and size. In a frame 280 high, a
// text 33 high stands at y 245; if it is 60 wide, the icon's x is 10 + 60 + 7 = 77.
void StorePopup::placeBalance() {
    _boobsCollectedTf1->x = roundHalfUp(BALANCE_X);
    _boobsCollectedTf1->y =
        roundHalfUp(background().height() - _boobsCollectedTf1->height() - BALANCE_BOTTOM_GAP);
    _boob->x = roundHalfUp(_boobsCollectedTf1->x + _boobsCollectedTf1->width() + ICON_GAP);
    _boob->y = roundHalfUp(_boobsCollectedTf1->y + _boobsCollectedTf1->height() / 2.0f -
                           _boob->height() / 2.0f - 1.0f);
}

void StorePopup::refreshBoobsNr() {
    _boobsCollectedTf1->setText(NumberText::whole(UserDataManager::getInstance().boobsCollected));
    placeBalance();
}

void StorePopup::refreshUpgradesLevels() {
    _upgradesCnt->refreshUpgradesLevels();
}

void StorePopup::refreshSkinsUnlockedStatuses() {
    _skinsCnt->refreshSkinsUnlockedStatuses();
}

// The title, the balance and its icon take part in both halves of a change, so a stop midway can
// leave them half faded or hidden; they are restored here. The chooser and the tabs are not:
// showPopup resets the chooser, and openTab sets a tab's alpha and visibility itself.
void StorePopup::endTabChange() {
    engine().tweens().stopTarget(_disabler.get());
    _disabler->removeFromParent();
    for (DisplayObject* o : {static_cast<DisplayObject*>(_title.get()),
                             static_cast<DisplayObject*>(_boobsCollectedTf1.get()),
                             static_cast<DisplayObject*>(_boob.get())}) {
        o->visible = true;
        o->alpha = 1.0f;
    }
}

void StorePopup::showPopup(float availableHT) {
    const float band = beginShowing(availableHT);
    // A change still fading from the last showing ends here: the store opens at the chooser.
    endTabChange();
    // Goes by _shownCnt because back clears _currentCnt as soon as it starts, while the tab is
    // still in the frame.
    if (_shownCnt != nullptr) {
        _shownCnt->removeFromParent();
    }
    _currentCnt = nullptr;
    _shownCnt = nullptr;
    _backBtn->visible = false;
    _btnsCnt->visible = true;
    _btnsCnt->alpha = 1.0f;
    setTitle(kStoreTitle);
    refreshBoobsNr();
    // Starts the slide last, when the chooser, title and balance are already in their opening
    // state.
    slideIn(band);
}

// A single tween carries one alpha property for each object, so all of them finish together and
// `done` runs once. It keeps raw pointers, so the objects must live as long as the fade; the
// store's own members do, as the destructor stops it.
void StorePopup::fadeGroup(std::initializer_list<DisplayObject*> objects, float toAlpha,
                           std::function<void()> done) {
    Tween t;
    t.target = _disabler.get();
    t.durationMs = TAB_FADE_TIME * 1000.0;
    t.ease = Ease::Linear;
    // The completion handler runs long after the call, when the initializer list's storage is
    // gone, so the pointers are copied.
    std::vector<DisplayObject*> faded(objects);
    for (DisplayObject* o : faded) {
        if (toAlpha > 0.0f) {
            // A fade out ends by hiding its objects, so without this they would stay unseen while
            // their alpha rises.
            o->visible = true;
        }
        t.properties.push_back(TweenProperty{[o] { return static_cast<double>(o->alpha); },
                                             [o](double v) { o->alpha = static_cast<float>(v); },
                                             toAlpha});
    }
    // Hiding comes before `done`, because `done` may start a fade in that shows the same objects
    // again; the other way round they would be hidden just after being shown.
    t.onComplete = [faded, toAlpha, done = std::move(done)] {
        if (toAlpha <= 0.0f) {
            for (DisplayObject* o : faded) {
                o->visible = false;
            }
        }
        if (done) {
            done();
        }
    };
    engine().tweens().add(std::move(t));
}

// Does nothing during a change or with a tab already open, so two changes cannot overlap. Both
// pointers are set at once, so currentTab() names the new tab while the chooser is still fading
// out.
void StorePopup::openTab(Tab t) {
    if (changingTab() || _currentCnt != nullptr) {
        return;
    }
    StoreTab& opened = tab(t);
    _currentCnt = &opened;
    _shownCnt = &opened;
    opened.reset();
    // The tab enters the frame transparent and takes no part in the first fade, so it does not
    // show through the chooser that is leaving.
    opened.alpha = 0.0f;
    opened.visible = true;
    panel().addChild(_shownCnt->shared_from_this());
    // Added after the tab so that it lies above it and takes the touches. From here changingTab()
    // is true.
    panel().addChild(_disabler);
    const std::string title = kTabButtons[static_cast<std::size_t>(t)].title;
    fadeGroup({_btnsCnt.get(), _title.get(), _boobsCollectedTf1.get(), _boob.get()}, 0.0f,
              [this, &opened, title] {
                  // The title is swapped between the two fades, while it is hidden, so the change
                  // of picture is not seen.
                  setTitle(title);
                  placeBalance();
                  fadeGroup({&opened, _title.get(), _boobsCollectedTf1.get(), _boob.get()}, 1.0f,
                            [this] {
                                _disabler->removeFromParent();
                                // The back button appears once the change is over; back would
                                // ignore a press before that.
                                _backBtn->visible = true;
                            });
              });
}

void StorePopup::back() {
    if (changingTab() || _currentCnt == nullptr) {
        return;
    }
    panel().addChild(_disabler);
    _backBtn->visible = false;
    // Kept in a local because _currentCnt is cleared next: from this moment the store counts as
    // being at the chooser, though the tab has yet to fade.
    StoreTab* closing = _currentCnt;
    _currentCnt = nullptr;
    fadeGroup({closing, _title.get(), _boobsCollectedTf1.get(), _boob.get()}, 0.0f, [this] {
        setTitle(kStoreTitle);
        placeBalance();
        fadeGroup({_btnsCnt.get(), _title.get(), _boobsCollectedTf1.get(), _boob.get()}, 1.0f,
                  [this] {
                      _disabler->removeFromParent();
                      // The tab has been hidden since the end of the first fade and leaves the
                      // frame only here, so _shownCnt still names it if the store is shown again
                      // before this point.
                      if (_shownCnt != nullptr) {
                          _shownCnt->removeFromParent();
                          _shownCnt = nullptr;
                      }
                  });
    });
}

void StorePopup::dumpContents(nlohmann::json& out) const {
    const char* state = "chooser";
    // The first test that holds decides, so their order matters: a store closed in the middle of a
    // tab change reads "slidingOut", not "changingTab". "chooser" is what remains when none holds.
    if (!isOpen()) {
        state = "off";
    } else if (!isShowing()) {
        state = "slidingOut";
    } else if (!interactive()) {
        state = "slidingIn";
    } else if (changingTab()) {
        state = "changingTab";
    } else if (_currentCnt != nullptr) {
        state = "tabOpen";
    }
    out["state"] = state;
    out["title"] = _titlePicture;
    out["titleX"] = _title->x;
    out["titleAlpha"] = _title->alpha;
    out["tab"] = _currentCnt != nullptr ? _currentCnt->name : "";
    out["balance"] = _boobsCollectedTf1->text();
    out["balanceX"] = _boobsCollectedTf1->x;
    out["balanceY"] = _boobsCollectedTf1->y;
    out["balanceWidth"] = _boobsCollectedTf1->width();
    out["iconX"] = _boob->x;
    out["iconY"] = _boob->y;
    out["back"] = dumpButton(*_backBtn, "popupBackBtn");
    out["close"] = dumpButton(*_closeBtn, "closePopupBtn");
    out["chooserVisible"] = _btnsCnt->visible;
    out["chooserAlpha"] = _btnsCnt->alpha;
    nlohmann::json buttons = nlohmann::json::array();
    for (std::size_t i = 0; i < _tabBtns.size(); ++i) {
        buttons.push_back(dumpButton(*_tabBtns[i], kTabButtons[i].picture));
    }
    out["tabButtons"] = std::move(buttons);
    nlohmann::json tabs = nlohmann::json::object();
    for (const Tab t : {Tab::Skins, Tab::Backgrounds, Tab::Music, Tab::Upgrades}) {
        nlohmann::json d = nlohmann::json::object();
        tab(t).dump(d);
        // Goes by the parent and not by _currentCnt, so during a back the leaving tab is still in
        // the frame here while "tab" above is already empty.
        d["inFrame"] = tab(t).parent() != nullptr;
        d["alpha"] = tab(t).alpha;
        tabs[tab(t).name] = std::move(d);
    }
    out["tabs"] = std::move(tabs);
    out["pendingTrack"] = _musicCnt->pendingTrack();
    out["panelWidth"] = background().width();
    out["panelHeight"] = background().height();
}

}  // namespace pf
