#pragma once

#include <array>

#include "ui/StoreCatalogueTab.h"

namespace pf {

/// The store's skins: the hero's looks, unlocked with orbs and selected to fly with. A skin
/// id is also the name of the hero's picture in a run.
class StorePopupSkinsCnt : public StoreCatalogueTab {
  public:
    StorePopupSkinsCnt(StoreContext& context, float width, float height);

    /// Every card's control from the record's skins, after a change made outside the store.
    void refreshSkinsUnlockedStatuses() { refreshControls(); }

    static constexpr std::size_t COUNT = 23;
    /// The catalogue in store order. The first two are owned from the start; the second
    /// has no price at all.
    static const std::array<Item, COUNT>& items();
};

}  // namespace pf
