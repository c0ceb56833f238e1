/*
 * Builds one card for each catalogue item and puts three controls at the same height on it, of
 * which the player record decides the one that shows. A press is dropped unless answering() allows
 * it; after that an unlock asks first and changes the record in unlockItem, while a select changes
 * it at once. Both go through the catalogue's member pointers, so the same code serves whichever
 * map and selection field of UserDataManager it is given. One index addresses an entry's item,
 * controls, price and id alike, so cards must be added in item order.
 */
#include "StoreCatalogueTab.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace pf {

StoreCatalogueTab::StoreCatalogueTab(StoreContext& context, float width, float height,
                                     Catalogue catalogue)
    : StoreTab(context, catalogue.name, width, height), _catalogue(std::move(catalogue)) {
    _controls.reserve(_catalogue.items.size());
    for (std::size_t i = 0; i < _catalogue.items.size(); ++i) {
        const Item& item = _catalogue.items[i];
        Card& card = addCard(item.id, item.picture,
                             Price{item.price, item.priceTf, item.orbPrice ? "boob" : ""},
                             item.displayName, _catalogue.layout);
        Controls c;
        c.unlock = addControl(card, UNLOCK, "unlockBtn", CONTROLS_Y);
        c.select = addControl(card, SELECT, "selectBtn", CONTROLS_Y);
        c.selectedMark = addMark(card, SELECTED, "selectedImg", CONTROLS_Y);
        // The handlers capture the index, not `c`, which is moved into the vector just below. They
        // also hold `this`, so the tab must stay at its address.
        c.unlock->triggered.add([this, i] { unlockPressed(i); });
        c.select->triggered.add([this, i] { selectPressed(i); });
        _controls.push_back(std::move(c));
    }
    placeCards();
    refreshControls();
}

// Looks the id up with find, so that reading an entry the record has never held does not add it to
// the map. A missing entry counts as 0.
double StoreCatalogueTab::value(std::size_t index) const {
    const auto& data = UserDataManager::getInstance().*(_catalogue.data);
    const auto it = data.find(_upgradesIds[index]);
    return it == data.end() ? 0.0 : it->second;
}

// Leaves exactly one control visible. With an orb price, 2 gives the mark, 3 or 1.5 the select
// button and 0.5 the unlock button; without one, 0.5 gives the select button.
void StoreCatalogueTab::showControl(std::size_t index) {
    const double v = value(index);
    // An entry without an orb price has nothing to buy: it is owned whatever an old record
    // says, rather than locked behind an unlock button that does nothing.
    const bool owned = v >= 1.0 || _prices[index].currency != "boob";
    const Controls& c = _controls[index];
    c.selectedMark->visible = v == 2.0;
    c.select->visible = v != 2.0 && owned;
    c.unlock->visible = !owned;
    c.unlock->setEnabled(true);
}

void StoreCatalogueTab::refreshControls() {
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        showControl(i);
    }
}

std::string StoreCatalogueTab::notEnoughMessage() const {
    return "YOU DO NOT HAVE ENOUGH ORBS TO UNLOCK THIS " + _catalogue.thing + " YET.";
}

void StoreCatalogueTab::unlockPressed(std::size_t index) {
    if (!answering()) {
        return;
    }
    const Price& price = _prices[index];
    if (price.currency != "boob") {
        return;  // a free entry is owned from the start and has nothing to buy
    }
    click();
    // A balance equal to the price is enough: 50 orbs buy an entry of 50 and leave 0.
    if (UserDataManager::getInstance().boobsCollected >= price.price) {
        confirm("UNLOCK " + _catalogue.thing,
                "ARE YOU SURE YOU WANT TO UNLOCK THIS " + _catalogue.thing + " FOR " +
                    price.priceTf + " ORBS?",
                [this, index] { unlockItem(index); });
    } else {
        refuse("UNLOCK " + _catalogue.thing, notEnoughMessage());
    }
}

void StoreCatalogueTab::unlockItem(std::size_t index) {
    if (index >= _controls.size()) {
        Log::error(name + ": no entry " + std::to_string(index) + " to unlock");
        return;
    }
    _ctx.engine.sound().play("upgradeBought");
    UserDataManager& record = UserDataManager::getInstance();
    (record.*(_catalogue.data))[_upgradesIds[index]] = 1.0;
    record.boobsCollected -= _prices[index].price;
    record.saveUserData();
    // Gives the same picture as showControl does for a value of 1, without touching the other
    // cards.
    const Controls& c = _controls[index];
    c.unlock->visible = false;
    c.select->visible = true;
    c.selectedMark->visible = false;
    // Comes after the price is taken, so that a balance redrawn from the record shows the reduced
    // number.
    balanceChanged();
}

void StoreCatalogueTab::selectPressed(std::size_t index) {
    if (!answering()) {
        return;
    }
    click();
    UserDataManager& record = UserDataManager::getInstance();
    const std::string& id = _upgradesIds[index];
    // Must be a copy made before the next line, which overwrites the field it comes from.
    std::string previous = record.*(_catalogue.selected);
    record.*(_catalogue.selected) = id;
    record.writeLocal(_catalogue.selectedKey, id);
    auto& data = record.*(_catalogue.data);
    // Moves the 2 and leaves entries with other values alone, so locked ones stay locked. With
    // values 2, 1, 0 and a press on the second card, the map ends as 1, 2, 0 and `previous` is the
    // first card's id.
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        const std::string& other = _upgradesIds[i];
        if (i == index) {
            data[other] = 2.0;
        } else if (value(i) == 2.0) {
            data[other] = 1.0;
            previous = other;
        }
        showControl(i);
    }
    selected(previous, id);
}

void StoreCatalogueTab::cardFields(std::size_t index, nlohmann::json& out) const {
    const Controls& c = _controls[index];
    // Read from what the card shows, not worked out from the value, so the two fields can be
    // checked against each other.
    out["control"] = c.selectedMark->visible ? SELECTED
                     : c.select->visible     ? SELECT
                     : c.unlock->visible     ? UNLOCK
                                             : "";
    out["value"] = value(index);
}

}  // namespace pf
