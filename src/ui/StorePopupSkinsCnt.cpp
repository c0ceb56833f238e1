/*
 * Lists the hero skins with their pictures, names and prices, and hands the list to
 * StoreCatalogueTab together with the fields of the player record that the tab works on.
 */
#include "StorePopupSkinsCnt.h"

namespace pf {

const std::array<StoreCatalogueTab::Item, StorePopupSkinsCnt::COUNT>& StorePopupSkinsCnt::items() {
    // COUNT fixes the size of the array: a row too many does not compile, but a row too few leaves
    // an empty item at the end, so COUNT in the header has to follow the rows. The last field is
    // true on just the rows with a price above 0, and each such price is repeated as text.
    static const std::array<Item, COUNT> kItems{{
        {"character_normal", "skin_default", "Default Skin", 0, "FREE", false},
        {"character_pink", "skin_pink", "Breast Cancer Aware Maskovel & Trundi", 0, "", false},
        {"character_gamers", "skin_gamers", "Gamer Maskovel & Trundi", 250, "250", true},
        {"character_tolvane", "skin_tolvane", "Tolvane", 250, "250", true},
        {"character_quorvel", "skin_quorvel", "Quorvel", 250, "250", true},
        {"character_plenxo", "skin_plenxo", "Plenxo", 250, "250", true},
        {"character_ruvendash", "skin_ruvendash", "Ruvendash", 250, "250", true},
        {"character_sopharin", "skin_sopharin", "Sopharin", 250, "250", true},
        {"character_dallowyn", "skin_dallowyn", "DALLOWYN", 250, "250", true},
        {"character_felgrim", "skin_felgrim", "Felgrim", 250, "250", true},
        {"character_wendrix", "skin_wendrix", "Wendrix", 250, "250", true},
        {"character_yarbo", "skin_yarbo", "YaRBo", 250, "250", true},
        {"character_ombrik", "skin_ombrik", "Ombriks", 250, "250", true},
        {"character_zorbu", "skin_zorbu", "ZORBU", 250, "250", true},
        {"character_pirreNovak", "skin_pirreNovak", "Pirre Novak", 250, "250", true},
        {"character_nolquist", "skin_nolquist", "Nolquist", 250, "250", true},
        {"character_zephrona", "skin_zephrona", "Zephrona", 250, "250", true},
        {"character_lindquor", "skin_lindquor", "Lindquor", 250, "250", true},
        {"character_tebrell", "skin_tebrell", "Tebrell", 250, "250", true},
        {"character_orvello", "skin_orvello", "Orvello", 250, "250", true},
        {"character_crumbolt", "skin_crumbolt", "Mr. Crumbolt", 250, "250", true},
        {"character_ulverHame", "skin_ulverHame", "Ulver Hame", 250, "250", true},
        {"character_dravenkoll", "skin_dravenkoll", "Dravenkoll", 250, "250", true},
    }};
    // The table is built on the first call and lives until the program ends, so the reference
    // stays valid.
    return kItems;
}

// items() is static, so it can be called here while the base is still being built. The fields in
// `.selected` and `.selectedKey` carry the same name and have to change together.
StorePopupSkinsCnt::StorePopupSkinsCnt(StoreContext& context, float width, float height)
    : StoreCatalogueTab(context, width, height,
                        Catalogue{.name = "StorePopupSkinsCnt",
                                  .items = {items().begin(), items().end()},
                                  .data = &UserDataManager::skinsData,
                                  .selected = &UserDataManager::selectedSkin,
                                  .selectedKey = "selectedSkin",
                                  .thing = "SKIN",
                                  .layout = {}}) {}

}  // namespace pf
