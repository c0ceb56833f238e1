#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/PageIndicator.h"
#include "engine/Quad.h"
#include "engine/ScrollContainer.h"
#include "engine/TextField.h"
#include "ui/StoreContext.h"

namespace pf {

/// What every tab of the store shares: a row of cards, one per catalogue entry, in pages of
/// as many whole cards as fit across the tab, scrolled page by page, with a page indicator
/// below when there are more than three cards; and the confirmation of a purchase through
/// the message popup.
///
/// A card is a container the size of its picture, with a price label "tf" (and the orb
/// icon beside an orb price) and a name label "upgradeTf"; a derived tab adds its controls.
/// The tab is built once, at its full size, and lives as long as the store; reset() shows
/// the first page again and brings the cards up to date from the player record.
class StoreTab : public Container {
  public:
    ~StoreTab() override;
    StoreTab(const StoreTab&) = delete;
    StoreTab& operator=(const StoreTab&) = delete;

    /// Page 1, without animation, with the indicator on it; then refresh().
    void reset();

    /// 0-based.
    [[nodiscard]] int currentPage() const { return _container->currentPage(); }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] int cardsPerPage() const { return _perPage; }
    [[nodiscard]] std::size_t cardCount() const { return _upgrades.size(); }
    [[nodiscard]] const PageIndicator& pageIndicator() const { return *_pageIndicator; }
    [[nodiscard]] ScrollContainer& scrollArea() { return *_container; }
    /// The view of card `i` (in store order).
    [[nodiscard]] const Container& card(std::size_t i) const { return *_upgrades.at(i).view; }

    /// "page", "pages", "perPage", "indicatorVisible", "itemsWidth" and "cards": for each
    /// card "id", "x", "price", "orb", "name" and what cardFields() adds.
    void dump(nlohmann::json& out) const;

    /// Points between the page symbols, and from the scroll area to the indicator.
    static constexpr float INDICATOR_GAP = 10.0f;
    static constexpr float INDICATOR_DROP = 5.0f;
    /// More cards than this and the page indicator shows.
    static constexpr std::size_t CARDS_WITHOUT_INDICATOR = 3;
    /// Milliseconds the message popup is given to slide out before a confirmed purchase
    /// runs (what its hidePopup returns, in ms).
    static constexpr double AFTER_CONFIRM_MS = 400.0;
    /// Points of the name labels, and the least a long name is fitted down to.
    static constexpr float NAME_SIZE = 14.0f;
    static constexpr float MIN_NAME_SIZE = 10.0f;

  protected:
    /// How an entry is priced: `price` in orbs, `priceTf` its text, `currency` "boob" for an
    /// orb price, "" for none (no orb icon, no purchase).
    struct Price {
        double price = 0.0;
        std::string priceTf;
        std::string currency;
    };
    /// Where a card's labels stand, in points from the card's top left; the name label is
    /// the card's width plus `nameWidthExtra` wide.
    struct CardLayout {
        float priceX = 7.0f;
        float priceY = 81.0f;
        float orbX = 59.0f;
        float orbY = 86.0f;
        float nameX = 3.0f;
        float nameY = 106.0f;
        float nameWidthExtra = -6.0f;
        float nameHeight = 42.0f;
        /// Points from the name's top to the controls: a name of more lines than fit there
        /// is drawn smaller, down to kMinNameSize, rather than under the buttons.
        float nameRoom = 34.0f;
    };
    /// A card's parts. The view holds them, each under its name.
    struct Card {
        std::shared_ptr<Container> view;
        std::shared_ptr<TextField> priceTf;
        std::shared_ptr<Image> orb;
        std::shared_ptr<TextField> nameTf;
    };

    StoreTab(StoreContext& context, std::string name, float width, float height);

    /// Makes the card of entry `id` with `picture`, `price` and `displayName` and keeps it;
    /// call for every entry in store order, then placeCards().
    Card& addCard(const std::string& id, const std::string& picture, Price price,
                  const std::string& displayName, const CardLayout& layout);
    /// Lays the cards out in pages and builds the scroll area's extent and the indicator.
    void placeCards();
    /// A button of a card, centred across it unless `x` is given, at `y`.
    std::shared_ptr<Button> addControl(Card& card, const std::string& name,
                                       const std::string& picture, float y, float x = -1.0f);
    /// A picture of a card, centred across it, at `y`.
    std::shared_ptr<Image> addMark(Card& card, const std::string& name, const std::string& picture,
                                   float y);

    /// Brings every card up to date from the player record.
    virtual void refresh() = 0;
    /// A card's own fields in dump().
    virtual void cardFields(std::size_t index, nlohmann::json& out) const = 0;

    /// The message popup asking `title` / `message` with OK and cancel; OK hides it and
    /// runs `confirmed` once it has slid out.
    void confirm(const std::string& title, const std::string& message,
                 std::function<void()> confirmed);
    /// The message popup with `title` / `message` and the cancel button alone.
    void refuse(const std::string& title, const std::string& message);
    /// Plays the button click.
    void click();
    /// True while presses on cards count.
    [[nodiscard]] bool answering() const;
    /// Every shown balance follows the record's.
    void balanceChanged();

    StoreContext& _ctx;
    float _width;
    float _height;
    /// Entry ids in store order (keys of the tab's map in the player record).
    std::vector<std::string> _upgradesIds;
    std::vector<Price> _prices;
    /// The cards, in store order.
    std::vector<Card> _upgrades;

  private:
    std::shared_ptr<ScrollContainer> _container;
    std::shared_ptr<PageIndicator> _pageIndicator;
    std::shared_ptr<Quad> _itemsBg;
    int _perPage = 1;
    /// Timer of a confirmed purchase waiting for the popup to slide out (0: none).
    std::uint64_t _pendingPurchase = 0;
};

}  // namespace pf
