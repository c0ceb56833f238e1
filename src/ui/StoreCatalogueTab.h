#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progress/UserDataManager.h"
#include "ui/StoreTab.h"

namespace pf {

/// A store tab whose entries the player unlocks with orbs and then selects, one at a time:
/// the skins, the backgrounds and the music. Each card shows one of three controls by the
/// entry's value in the tab's map of the player record: 2 the selected mark "selectedImg",
/// 1 the select button "selectBtn", anything below 1 (or no value) the unlock button
/// "unlockBtn". Other values from an old or damaged record count as owned, and so does an
/// entry without an orb price, whatever its value.
///
/// Unlocking asks through the message popup and, 400 ms after the confirmation, takes the
/// price, saves the whole record and shows the select button; it neither selects the entry
/// nor compares the balance again. Selecting writes the selected id to the device's store
/// at once and moves the 2; the map itself is saved with the record's next save.
class StoreCatalogueTab : public StoreTab {
  public:
    /// One entry in store order. A `priceTf` of "" shows no price; `price` is compared with
    /// and taken from the balance when `orbPrice` is set, and the entry is free otherwise.
    struct Item {
        std::string id;
        std::string picture;
        std::string displayName;
        double price = 0.0;
        std::string priceTf;
        bool orbPrice = true;
    };
    /// What sets one catalogue apart.
    struct Catalogue {
        std::string name;  ///< the tab's display object
        std::vector<Item> items;
        std::map<std::string, double> UserDataManager::*data = nullptr;
        std::string UserDataManager::*selected = nullptr;
        /// Key of the device's store the selection is written under at once.
        std::string selectedKey;
        /// The word for an entry in the confirmation's title and messages ("SKIN").
        std::string thing;
        CardLayout layout;
    };

    StoreCatalogueTab(StoreContext& context, float width, float height, Catalogue catalogue);

    /// Every card's control from the record's map.
    void refreshControls();
    /// Makes entry `index` owned, pays for it and saves (see the class comment).
    void unlockItem(std::size_t index);
    /// The message shown when the balance is short of an entry's price.
    [[nodiscard]] std::string notEnoughMessage() const;

    /// Control names, as the cards hold them.
    static constexpr const char* UNLOCK = "unlockBtn";
    static constexpr const char* SELECT = "selectBtn";
    static constexpr const char* SELECTED = "selectedImg";
    /// The controls' top in a card.
    static constexpr float CONTROLS_Y = 140.0f;

  protected:
    /// Runs after a select has moved the 2 to `id`; `previous` is the id that held it
    /// before (or the record's selection when none did).
    virtual void selected(const std::string& previous, const std::string& id) {
        (void)previous;
        (void)id;
    }

  private:
    struct Controls {
        std::shared_ptr<Button> unlock;
        std::shared_ptr<Button> select;
        std::shared_ptr<Image> selectedMark;
    };

    void refresh() override { refreshControls(); }
    void cardFields(std::size_t index, nlohmann::json& out) const override;
    void showControl(std::size_t index);
    [[nodiscard]] double value(std::size_t index) const;
    void unlockPressed(std::size_t index);
    void selectPressed(std::size_t index);

    Catalogue _catalogue;
    std::vector<Controls> _controls;
};

}  // namespace pf
