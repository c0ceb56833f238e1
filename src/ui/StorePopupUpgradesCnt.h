#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "ui/StoreTab.h"

namespace pf {

/// The store's upgrades: more orbs per orb (at its highest level from the start, shown
/// only), a faster lift and a faster drop. Lift and drop each have up to MAX_LEVEL levels
/// bought at LEVEL_PRICE orbs; the level in use is dialled down and back up for free between
/// 0 and the levels bought, and a new level is in use as soon as it is bought.
///
/// Minus and plus change the record in memory and write the level in use under its "_CURR"
/// key of the device's store at once; the record's own copy follows at its next save. A buy
/// asks through the message popup, then writes the "_CURR" key and saves the whole record.
class StorePopupUpgradesCnt : public StoreTab {
  public:
    StorePopupUpgradesCnt(StoreContext& context, float width, float height);

    /// The three name labels and the two level labels from the record.
    void refreshUpgradesLevels();
    /// Buys the next level of card `index` (1 lift, 2 drop) and puts it in use.
    void unlockItem(std::size_t index);

    /// The label texts for a level.
    [[nodiscard]] static std::string gainText(int level);
    [[nodiscard]] static std::string levelText(int index, int level);
    [[nodiscard]] static std::string percentText(int level);

    static constexpr int MAX_LEVEL = 40;
    static constexpr double LEVEL_PRICE = 10000.0;
    static constexpr const char* LEVEL_PRICE_TEXT = "10,000";
    /// Per cent shown per level in use, and per orbs-gain level.
    static constexpr int PERCENT_PER_LEVEL = 5;
    static constexpr int GAIN_PERCENT_PER_LEVEL = 50;

  private:
    /// Lift (card 1) and drop (card 2): the keys of their levels and their dial.
    struct Upgrade {
        const char* current;  ///< "upgrade_N_CURR", the level in use
        const char* bought;   ///< "upgrade_N_MAX"
        const char* title;    ///< the confirmation's title
        const char* label;    ///< first line of the name label
        std::shared_ptr<Button> minus;
        std::shared_ptr<Button> plus;
        std::shared_ptr<TextField> levelNr;
    };

    void refresh() override { refreshUpgradesLevels(); }
    void cardFields(std::size_t index, nlohmann::json& out) const override;
    [[nodiscard]] Upgrade* upgradeOf(std::size_t index);
    /// The level in use and the levels bought of `u`, whole and within 0..MAX_LEVEL.
    [[nodiscard]] static int currentLevel(const Upgrade& u);
    [[nodiscard]] static int boughtLevels(const Upgrade& u);
    void setCurrent(std::size_t index, int level);
    void relabel(std::size_t index);
    void minusPressed(std::size_t index);
    void plusPressed(std::size_t index);

    std::array<Upgrade, 2> _upgrades2And3;
    std::shared_ptr<Image> _maxed;
};

}  // namespace pf
