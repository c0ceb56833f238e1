/*
 * Lists the store's three backgrounds with their pictures, names and prices, and hands the list to
 * StoreCatalogueTab together with the fields of the player record that the tab works on.
 */
#include "StorePopupBgsCnt.h"

namespace pf {

const std::array<StoreCatalogueTab::Item, StorePopupBgsCnt::COUNT>& StorePopupBgsCnt::items() {
    // Each price stands twice, as a number and as the text shown, so 2500 and "2,500" have to
    // change together.
    static const std::array<Item, COUNT> kItems{{
        {"bg_normal", "bgUpgrade_skiesOfPink", "Skies Of Pink", 0, "FREE", false},
        {"bg_island", "bgUpgrade_isand", "Island Life", 2500, "2,500", true},
        {"bg_stage", "bgUpgrade_stage", "Quillfen on Tour", 50000, "50,000", true},
    }};
    return kItems;
}

StorePopupBgsCnt::StorePopupBgsCnt(StoreContext& context, float width, float height)
    : StoreCatalogueTab(context, width, height,
                        Catalogue{.name = "StorePopupBgsCnt",
                                  .items = {items().begin(), items().end()},
                                  .data = &UserDataManager::bgsData,
                                  .selected = &UserDataManager::selectedBg,
                                  .selectedKey = "selectedBg",
                                  .thing = "BACKGROUND",
                                  .layout = {}}) {}

}  // namespace pf
