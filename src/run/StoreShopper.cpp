/*
 * Plays a visit to the store as a state machine over what the display tree shows. Each look() may
 * move _step on through go() and returns at most one point to tap, so the caller has to make the
 * tap and keep calling. A visit armed by plan() opens the store, answers any popup first, then
 * leaves catalogue tabs to shop() and the upgrades to dial(), which both end in back(). The tab
 * index is reset when the store opens, and the page, press and choice when a tab is entered.
 */
#include "StoreShopper.h"

#include <algorithm>
#include <array>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "engine/TextField.h"

namespace pf {

namespace {
/// The chooser's buttons and the tabs they open, in the order of a visit.
constexpr std::array<const char*, 4> kTabButtons{"storeSkinsBtn", "storeBackgroundsBtn",
                                                 "storeMusicBtn", "storeUpgradesBtn"};
// Runs parallel to kTabButtons: _tab indexes both, and kUpgradesTab must name the upgrades' place
// in them.
constexpr std::array<const char*, 4> kTabs{"StorePopupSkinsCnt", "StorePopupBgsCnt",
                                           "StorePopupMusicCnt", "StorePopupUpgradesCnt"};
constexpr int kUpgradesTab = 3;
/// The upgrades' presses: a card and its button.
struct Press {
    const char* card;
    const char* button;
};
// Each card gets one minus and then two pluses, so the second plus can go past the level the card
// started from, where buying may come up.
constexpr std::array<Press, 6> kDial{{{"upgrade_2", "minusBtn"},
                                      {"upgrade_2", "plusBtn"},
                                      {"upgrade_2", "plusBtn"},
                                      {"upgrade_3", "minusBtn"},
                                      {"upgrade_3", "plusBtn"},
                                      {"upgrade_3", "plusBtn"}}};
/// Looks a person leaves between seeing something and pressing it.
constexpr int kGlance = 12;
/// Looks for a tab change, a page's scroll or a popup's slide to finish.
constexpr int kSettle = 45;
}  // namespace

// Searches depth first. A hidden container hides its whole subtree, and a child's own name is
// tried before its children. The visibility of `c`'s own parents is not looked at. The pointer is
// not owned, so it is used within one look and not kept.
DisplayObject* StoreShopper::shown(Container& c, const std::string& name) {
    if (!c.visible) {
        return nullptr;
    }
    // Topmost first, as a finger finds it.
    for (std::size_t i = c.numChildren(); i-- > 0;) {
        DisplayObject* child = c.childAt(i).get();
        if (!child->visible) {
            continue;
        }
        if (child->name == name) {
            return child;
        }
        if (auto* sub = dynamic_cast<Container*>(child)) {
            if (DisplayObject* found = shown(*sub, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

DisplayObject* StoreShopper::pressable(Container& c, const std::string& name) {
    auto* button = dynamic_cast<Button*>(shown(c, name));
    // A button still fading in has an alpha below 1 and counts as not ready. Only the topmost
    // match is judged: if it is disabled, no other of the same name is looked for.
    return button != nullptr && button->enabled() && button->alpha >= 1.0f ? button : nullptr;
}

Point StoreShopper::centre(const DisplayObject& o) {
    const Rect r = o.localBounds();
    // The middle is taken in the object's own space and then converted, so the tap lands right
    // however deep the object is nested.
    return o.localToGlobal({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
}

double StoreShopper::digitsOf(std::string_view text) {
    double value = 0.0;
    bool digits = false;
    for (const char ch : text) {
        if (ch >= '0' && ch <= '9') {
            // Other characters are skipped, so "2,500" builds up as 2, 25, 250, 2500.
            value = value * 10.0 + (ch - '0');
            digits = true;
        }
    }
    // The -1 keeps a label without digits apart from a price of 0, which shop() accepts.
    return digits ? value : -1.0;
}

double StoreShopper::number(const DisplayObject* label) {
    const auto* text = dynamic_cast<const TextField*>(label);
    return text != nullptr ? digitsOf(text->text()) : -1.0;
}

double StoreShopper::priceAsked(Container& popup) {
    const auto* message = dynamic_cast<const TextField*>(shown(popup, "popupText"));
    if (message == nullptr) {
        return 0.0;
    }
    const std::string_view text = message->text();
    constexpr std::string_view kFor = " FOR ";
    // The last " FOR " is taken, so one inside an item's name does not mislead. From "... FOR
    // 2,500 ORBS?" the rest is "2,500 ORBS?", and the cut at the space leaves "2,500".
    const std::size_t at = text.rfind(kFor);
    if (at == std::string_view::npos) {
        return 0.0;
    }
    const std::string_view price = text.substr(at + kFor.size());
    // A text without digits gives -1, raised to 0 here so that _spent never goes down.
    return std::max(0.0, digitsOf(price.substr(0, price.find(' '))));
}

void StoreShopper::go(Step step, int wait) {
    _step = step;
    _wait = wait;
    // Every go() counts as progress, even one to the same step, and gives the visit its full
    // patience again.
    _stuck = 0;
}

std::optional<Point> StoreShopper::look() {
    if (!busy()) {
        return std::nullopt;
    }
    if (_wait > 0) {
        --_wait;
        return std::nullopt;
    }
    // Looks spent in _wait are not counted. A planned visit that never finds the store button ends
    // here as well.
    if (++_stuck > kPatience) {
        // Not as expected for too long: leave whatever is open the way a player can.
        _engine.pressBack();
        _planned = false;
        go(Step::Idle, 0);
        return std::nullopt;
    }
    Stage& stage = _engine.stage();
    auto* store = dynamic_cast<Container*>(shown(stage, "StorePopup"));
    switch (_step) {
        case Step::Idle:
            if (DisplayObject* button = pressable(stage, "storeBtn"); button && store == nullptr) {
                // The plan is used up by the tap; from here _step alone keeps busy() true.
                _planned = false;
                go(Step::Opening, kSettle);
                return centre(*button);
            }
            return std::nullopt;
        case Step::Opening:
            // The store counts as open only once its close button can be pressed, which also waits
            // out its arrival.
            if (store != nullptr && pressable(*store, "closePopupBtn") != nullptr) {
                ++_visits;
                _tab = 0;
                go(Step::Chooser, kGlance);
            } else if (store == nullptr && _stuck % kTapAgain == 0) {
                // Nothing came of the tap (a screen still coming in shows its buttons before
                // they answer): tap again, as a player would.
                if (DisplayObject* button = pressable(stage, "storeBtn")) {
                    // Returned without go(), so _stuck runs on: the tap is repeated at looks 60,
                    // 120, 180 and so on until kPatience ends the visit.
                    return centre(*button);
                }
            }
            return std::nullopt;
        case Step::Closing:
            if (store == nullptr) {
                go(Step::Idle, 0);
            }
            return std::nullopt;
        default:
            break;
    }
    if (store == nullptr) {
        go(Step::Idle, 0);  // closed under the visit (the back key, say)
        return std::nullopt;
    }
    // A message popup over the store: answer it first.
    if (auto* popup = dynamic_cast<Container*>(shown(stage, "Popup"))) {
        if (_step == Step::Confirming) {
            if (DisplayObject* ok = pressable(*popup, "popupBtn1")) {
                ++_unlocks;
                // The price is read now, while the message is still on screen.
                _spent += priceAsked(*popup);
                go(Step::Unlocked, kSettle);
                return centre(*ok);
            }
        }
        if (_step == Step::Dialling) {
            if (DisplayObject* ok = pressable(*popup, "popupBtn1")) {
                ++_levelsBought;
                // An accepted level stays in Dialling; _dialStep has already moved on, so the
                // press that asked is not repeated.
                _spent += priceAsked(*popup);
                go(Step::Dialling, kSettle);
                return centre(*ok);
            }
        }
        if (DisplayObject* cancel = pressable(*popup, "popupBtn2")) {
            if (_step == Step::Confirming || _step == Step::Unlocked) {
                // With the purchase turned down there is no new card to select, so the tab is
                // shopped again.
                _step = Step::Shopping;
            }
            // Sets the wait without go(), so that a popup which keeps coming back still runs into
            // kPatience.
            _wait = kSettle;
            return centre(*cancel);
        }
        return std::nullopt;  // still sliding in
    }
    if (_step == Step::Chooser) {
        // After the fourth tab _tab is 4, past the end of the array, and only closing is left.
        if (_tab >= static_cast<int>(kTabButtons.size())) {
            if (DisplayObject* close = pressable(*store, "closePopupBtn")) {
                go(Step::Closing, kSettle);
                return centre(*close);
            }
            return std::nullopt;
        }
        if (DisplayObject* button = pressable(*store, kTabButtons[_tab])) {
            go(Step::EnteringTab, kSettle);
            return centre(*button);
        }
        return std::nullopt;
    }
    if (_step == Step::Leaving) {
        // The first tab's button stands for the whole chooser: once it can be pressed the chooser
        // is back, and only then does _tab move on.
        if (pressable(*store, kTabButtons[0]) != nullptr) {
            ++_tab;
            go(Step::Chooser, kGlance);
        }
        return std::nullopt;
    }
    auto* tab = dynamic_cast<Container*>(shown(*store, kTabs[_tab]));
    if (tab == nullptr || pressable(*store, "popupBackBtn") == nullptr) {
        return std::nullopt;  // the tab is still fading in
    }
    if (_step == Step::EnteringTab) {
        _page = 0;
        _dialStep = 0;
        _chosen = false;
        go(_tab == kUpgradesTab ? Step::Dialling : Step::Shopping, kGlance);
        return std::nullopt;
    }
    if (_step == Step::Dialling) {
        return dial(*store, *tab);
    }
    // Confirming also lands here when no popup has shown after the wait, and shop() then looks for
    // an affordable unlock afresh.
    return shop(*store, *tab);
}

std::optional<Point> StoreShopper::shop(Container& store, Container& tab) {
    auto* area = dynamic_cast<Container*>(shown(tab, "container"));
    if (area == nullptr || area->numChildren() == 0) {
        return back(store);
    }
    const Rect r = area->localBounds();
    const Point topLeft = area->localToGlobal({r.x, r.y});
    const Point bottomRight = area->localToGlobal({r.right(), r.bottom()});
    auto onPage = [&](const DisplayObject& card) {
        const Point c = centre(card);
        // A card belongs to the page when its centre lies strictly inside the area, so one cut at
        // the edge can still count.
        return c.x > topLeft.x && c.x < bottomRight.x && c.y > topLeft.y && c.y < bottomRight.y;
    };
    auto* content = dynamic_cast<Container*>(area->childAt(0).get());
    if (content == nullptr) {
        return back(store);
    }

    if (_step == Step::Unlocked) {
        // The card just bought now offers its select button.
        if (auto* card = dynamic_cast<Container*>(shown(*content, _target))) {
            if (DisplayObject* select = pressable(*card, "selectBtn")) {
                ++_selects;
                _chosen = true;
                go(Step::Shopping, kGlance);
                return centre(*select);
            }
        }
        // Without a select button _chosen stays false, so shopping goes on as though nothing had
        // been picked.
        go(Step::Shopping, kGlance);
        return std::nullopt;
    }
    // One choice a tab: once something is selected, the only thing left is to go back.
    if (_chosen) {
        return back(store);
    }

    // An unreadable balance is -1, and then no price passes the test below, so nothing is bought.
    const double balance = number(shown(store, "boobsCollectedTf1"));
    // Of the owned entries on the page, the first after the selected one, else the first:
    // visit after visit, the selection goes round what is owned.
    DisplayObject* firstSelect = nullptr;
    DisplayObject* nextSelect = nullptr;
    bool afterSelected = false;
    for (std::size_t i = 0; i < content->numChildren(); ++i) {
        auto* card = dynamic_cast<Container*>(content->childAt(i).get());
        if (card == nullptr || !onPage(*card)) {
            continue;
        }
        if (DisplayObject* unlock = pressable(*card, "unlockBtn")) {
            const double price = number(shown(*card, "tf"));
            // An unreadable price is -1 and is refused; a price equal to the balance is accepted.
            // The first affordable card ends the search at once.
            if (price >= 0.0 && price <= balance) {
                _target = card->name;
                go(Step::Confirming, kSettle);
                return centre(*unlock);
            }
        }
        if (DisplayObject* select = pressable(*card, "selectBtn")) {
            if (firstSelect == nullptr) {
                firstSelect = select;
            }
            if (afterSelected && nextSelect == nullptr) {
                nextSelect = select;
            }
        }
        // Tested after the select button, so the selected card never counts as its own successor.
        // With A, B and C owned on the page, B selected leads to C, and C selected leads back to
        // A.
        if (shown(*card, "selectedImg") != nullptr) {
            afterSelected = true;
        }
    }
    if (nextSelect != nullptr) {
        firstSelect = nextSelect;
    }
    // Nothing affordable here: the next page, if there is one.
    if (auto* indicator = dynamic_cast<Container*>(shown(tab, "pageIndicator"))) {
        // The indicator's children are taken as the number of pages: with three, the visit moves
        // on from _page 0 and 1 and stops at 2.
        if (_page + 1 < static_cast<int>(indicator->numChildren())) {
            ++_page;
            const Rect ir = indicator->localBounds();
            go(Step::Shopping, kSettle);
            // The tap goes one point inside the indicator's right edge, at half its height, so
            // that it still hits the indicator.
            return indicator->localToGlobal({ir.right() - 1.0f, ir.y + ir.h / 2.0f});
        }
    }
    // Nothing to buy anywhere: wear, fly in or play something else that is owned.
    if (firstSelect != nullptr) {
        ++_selects;
        _chosen = true;
        go(Step::Shopping, kGlance);
        return centre(*firstSelect);
    }
    return back(store);
}

std::optional<Point> StoreShopper::dial(Container& store, Container& tab) {
    if (_dialStep >= static_cast<int>(kDial.size())) {
        return back(store);
    }
    const Press& p = kDial[static_cast<std::size_t>(_dialStep)];
    auto* card = dynamic_cast<Container*>(shown(tab, p.card));
    DisplayObject* button = card != nullptr ? pressable(*card, p.button) : nullptr;
    // Counted before the button is checked, so a press whose button is missing or disabled is
    // skipped and the next look tries the following one.
    ++_dialStep;
    if (button == nullptr) {
        return std::nullopt;
    }
    go(Step::Dialling, kSettle);
    return centre(*button);
}

std::optional<Point> StoreShopper::back(Container& store) {
    if (DisplayObject* button = pressable(store, "popupBackBtn")) {
        go(Step::Leaving, kSettle);
        return centre(*button);
    }
    // The step is left as it was, so the next look comes back here until the button can be
    // pressed.
    return std::nullopt;
}

}  // namespace pf
