/*
 * Builds the orbs gain, lift and drop cards and turns presses on the lift and drop dials into
 * level changes in the player record. A press moves the level in use through setCurrent(), or,
 * when plus finds no bought level left, goes through confirm() to unlockItem(). Labels are redrawn
 * from the record, so the record has to be changed before relabel() runs. Card 0 is the gain;
 * cards 1 and 2 have their keys and dial at one less in _upgrades2And3.
 */
#include "StorePopupUpgradesCnt.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {
/// The dial of a lift or drop card, in points from the card's top left.
constexpr float kDialY = 149.0f;
constexpr float kMinusX = 5.0f;
constexpr float kLevelX = 28.0f;
constexpr float kPlusX = 102.0f;
// The level box runs from 28 to 28 + 76 = 104, two points over the plus button at 102.
constexpr float kLevelWidth = 76.0f;
constexpr float kLevelHeight = 23.0f;
constexpr float kLevelSize = 16.0f;
constexpr std::uint32_t kLevelColour = 0x1B2121;
constexpr float kMaxedY = 140.0f;

/// A level stored in the record, whole and within 0..max; a missing one is 0.
int storedLevel(const char* key, int max) {
    const auto& data = UserDataManager::getInstance().upgradesData;
    const auto it = data.find(key);
    // NaN would pass through the clamp below, and casting it to int is undefined.
    if (it == data.end() || !std::isfinite(it->second)) {
        return 0;
    }
    // With a max of 40, 3.7 gives 3, -2 gives 0 and 55 gives 40. Clamping before the cast keeps a
    // huge value from overflowing the int.
    return static_cast<int>(std::clamp(std::floor(it->second), 0.0, static_cast<double>(max)));
}
}  // namespace

StorePopupUpgradesCnt::StorePopupUpgradesCnt(StoreContext& context, float width, float height)
    : StoreTab(context, "StorePopupUpgradesCnt", width, height),
      _upgrades2And3{{{"upgrade_2_CURR", "upgrade_2_MAX", "INCREASE LIFT SPEED",
                       "Increase lift speed.", nullptr, nullptr, nullptr},
                      {"upgrade_3_CURR", "upgrade_3_MAX", "INCREASE DROP SPEED",
                       "Increase drop speed.", nullptr, nullptr, nullptr}}} {
    // The orbs gain: its name label spans the whole card.
    Card& gain = addCard("upgrade_1", "upgrade_1", Price{}, gainText(0),
                         CardLayout{.nameX = 0.0f, .nameWidthExtra = 1.0f});
    // The card reference points into a vector that the next addCard() may move, so the mark is
    // added before the loop.
    _maxed = addMark(gain, "maxedImg", "maxedLabel", kMaxedY);

    const Font* font = context.engine.assets().font("munro_endGameTf");
    for (std::size_t k = 0; k < _upgrades2And3.size(); ++k) {
        // The card index is one behind the number in the keys: k = 0 gives index 1 and the card
        // "upgrade_2".
        const std::size_t index = k + 1;
        Upgrade& u = _upgrades2And3[k];
        Card& card = addCard(std::string("upgrade_") + std::to_string(index + 1),
                             std::string("upgrade_") + std::to_string(index + 1),
                             Price{LEVEL_PRICE, LEVEL_PRICE_TEXT, "boob"}, "", CardLayout{});
        u.minus = addControl(card, "minusBtn", "minusBtn", kDialY, kMinusX);
        u.levelNr = std::make_shared<TextField>(kLevelWidth, kLevelHeight, "", font, kLevelSize,
                                                Color::hex(kLevelColour));
        u.levelNr->name = "levelNrTf";
        u.levelNr->touchable = false;
        u.levelNr->x = kLevelX;
        u.levelNr->y = kDialY;
        card.view->addChild(u.levelNr);
        u.plus = addControl(card, "plusBtn", "plusBtn", kDialY, kPlusX);
        // The handlers take the index by value, since the loop's variables are gone when a button
        // is pressed.
        u.minus->triggered.add([this, index] { minusPressed(index); });
        u.plus->triggered.add([this, index] { plusPressed(index); });
    }
    placeCards();
    // Needs the mark, the cards and both level labels, so it comes last.
    refreshUpgradesLevels();
}

// Level 10 gives "Level 10 (+500%)", at 50 per level.
std::string StorePopupUpgradesCnt::gainText(int level) {
    return "Get more orbs.\nLevel " + std::to_string(level) + " (+" +
           std::to_string(level * GAIN_PERCENT_PER_LEVEL) + "%)";
}

std::string StorePopupUpgradesCnt::levelText(int index, int level) {
    const char* first = index == 1 ? "Increase lift speed." : "Increase drop speed.";
    return std::string(first) + "\nLevel " + std::to_string(level) + " (max " +
           std::to_string(MAX_LEVEL) + ")";
}

// Level 3 gives "+15%", and the highest level, 40, gives "+200%".
std::string StorePopupUpgradesCnt::percentText(int level) {
    // Appended rather than "+" + ..., which g++ 12 misreads as an overlapping copy.
    std::string text(1, '+');
    text += std::to_string(level * PERCENT_PER_LEVEL);
    text += '%';
    return text;
}

// Takes a card index, not an array index: 1 and 2 are found, while 0, the gain card, and anything
// above 2 give nullptr.
StorePopupUpgradesCnt::Upgrade* StorePopupUpgradesCnt::upgradeOf(std::size_t index) {
    if (index < 1 || index > _upgrades2And3.size()) {
        return nullptr;
    }
    return &_upgrades2And3[index - 1];
}

int StorePopupUpgradesCnt::currentLevel(const Upgrade& u) {
    return storedLevel(u.current, MAX_LEVEL);
}

int StorePopupUpgradesCnt::boughtLevels(const Upgrade& u) {
    return storedLevel(u.bought, MAX_LEVEL);
}

// Sets the dial's percentage and the card's text from one reading of the record, so the two agree.
void StorePopupUpgradesCnt::relabel(std::size_t index) {
    const Upgrade* u = upgradeOf(index);
    if (u == nullptr) {
        return;
    }
    const int level = currentLevel(*u);
    u->levelNr->setText(percentText(level));
    _upgrades[index].nameTf->setText(levelText(static_cast<int>(index), level));
}

void StorePopupUpgradesCnt::refreshUpgradesLevels() {
    // The gain level is capped at 10 for display; the record is not changed.
    _upgrades[0].nameTf->setText(gainText(storedLevel("upgrade_1", 10)));
    _maxed->visible = true;
    for (std::size_t index = 1; index <= _upgrades2And3.size(); ++index) {
        relabel(index);
    }
}

// Does not limit `level`; the callers keep it within 0..MAX_LEVEL. The map is written before
// relabel(), which reads the level back from it.
void StorePopupUpgradesCnt::setCurrent(std::size_t index, int level) {
    const Upgrade* u = upgradeOf(index);
    UserDataManager& record = UserDataManager::getInstance();
    record.upgradesData[u->current] = static_cast<double>(level);
    record.writeLocal(u->current, static_cast<double>(level));
    relabel(index);
}

void StorePopupUpgradesCnt::minusPressed(std::size_t index) {
    if (!answering()) {
        return;
    }
    click();
    // At level 0 the result is 0 again, so the press clicks and changes nothing on the dial.
    setCurrent(index, std::max(0, currentLevel(*upgradeOf(index)) - 1));
}

// With level 3 in use and 5 bought, plus moves to 4 for free. With 5 in use and 5 bought, it asks
// to buy level 6.
void StorePopupUpgradesCnt::plusPressed(std::size_t index) {
    if (!answering()) {
        return;
    }
    click();
    const Upgrade& u = *upgradeOf(index);
    const int current = currentLevel(u);
    const int bought = boughtLevels(u);
    if (current < bought) {
        setCurrent(index, std::min(MAX_LEVEL, current + 1));
        return;
    }
    if (bought >= MAX_LEVEL) {
        return;  // every level is bought and in use
    }
    // The balance is tested here, before the question; unlockItem() takes the price without
    // testing it again.
    if (UserDataManager::getInstance().boobsCollected >= LEVEL_PRICE) {
        confirm(u.title,
                std::string("ARE YOU SURE YOU WANT TO BUY THIS UPGRADE FOR ") + LEVEL_PRICE_TEXT +
                    " ORBS?",
                [this, index] { unlockItem(index); });
    } else {
        refuse(u.title, "YOU DO NOT HAVE ENOUGH ORBS FOR THIS UPGRADE YET.");
    }
}

void StorePopupUpgradesCnt::unlockItem(std::size_t index) {
    const Upgrade* u = upgradeOf(index);
    if (u == nullptr) {
        Log::error(name + ": no upgrade " + std::to_string(index) + " to buy");
        return;
    }
    // From here on the purchase is carried out: bought count, level in use, then the price. The
    // save and balanceChanged() come after these changes so that both see the new balance.
    _ctx.engine.sound().play("upgradeBought");
    UserDataManager& record = UserDataManager::getInstance();
    const int bought = std::min(MAX_LEVEL, boughtLevels(*u) + 1);
    record.upgradesData[u->bought] = static_cast<double>(bought);
    // Puts the new level in use: a buy at 5 of 5 leaves 6 of 6.
    setCurrent(index, bought);
    record.boobsCollected -= LEVEL_PRICE;
    record.saveUserData();
    balanceChanged();
}

void StorePopupUpgradesCnt::cardFields(std::size_t index, nlohmann::json& out) const {
    // Card 0 has to return here, as index - 1 would wrap round to a huge unsigned number.
    if (index == 0) {
        out["maxed"] = _maxed->visible;
        out["level"] = storedLevel("upgrade_1", 10);
        return;
    }
    const Upgrade& u = _upgrades2And3[index - 1];
    // The label's text goes out beside the levels read from the record, so a dump shows whether
    // the two agree.
    out["levelNr"] = u.levelNr->text();
    out["current"] = currentLevel(u);
    out["bought"] = boughtLevels(u);
}

}  // namespace pf
