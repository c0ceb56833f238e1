#pragma once

#include <array>

#include "ui/StoreCatalogueTab.h"

namespace pf {

/// The store's backgrounds: the scenery themes of a run, unlocked with orbs and selected to
/// fly in; the selected one decides which run state play builds.
class StorePopupBgsCnt : public StoreCatalogueTab {
  public:
    StorePopupBgsCnt(StoreContext& context, float width, float height);

    static constexpr std::size_t COUNT = 3;
    /// The catalogue in store order; the first is owned from the start.
    static const std::array<Item, COUNT>& items();
};

}  // namespace pf
