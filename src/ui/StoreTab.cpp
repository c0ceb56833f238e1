/*
 * Builds a store tab's scrolling row of cards and its page indicator, and runs the message popup
 * for purchases. A derived tab calls addCard() for its entries, adds controls and marks to the
 * cards, then calls placeCards(); reset() brings the finished tab to its first page and refreshes
 * it. Ids, prices and cards lie in three vectors that share one index. A confirmed purchase does
 * not run at once but waits on a timer until the popup has slid out.
 */
#include "StoreTab.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "ui/Popup.h"

namespace pf {

namespace {
/// Texts on the cards: the price in white, the name in the cards' dark ink.
constexpr float kPriceSize = 16.0f;
constexpr std::uint32_t kPriceColour = 0xFFFFFF;
constexpr std::uint32_t kNameColour = 0x1B2121;
/// The price label's box: narrower beside an orb icon.
constexpr float kPriceWidth = 53.0f;
constexpr float kPriceWidthWithOrb = 57.0f;
constexpr float kPriceHeight = 20.0f;
}  // namespace

StoreTab::StoreTab(StoreContext& context, std::string name, float width, float height)
    : _ctx(context), _width(width), _height(height) {
    // The parameter hides the member of the same name, hence `this->`; the parameter is empty
    // after the move.
    this->name = std::move(name);
    _container = std::make_shared<ScrollContainer>(_ctx.engine.tweens(), width, height);
    _container->name = "container";
    addChild(_container);

    // Invisible, at the start of the content: how far the content scrolls.
    _itemsBg = std::make_shared<Quad>(width, 1.0f, Color::hex(0x000000));
    _itemsBg->name = "itemsBg";
    _itemsBg->alpha = 0.0f;
    _container->content().addChild(_itemsBg);

    AssetRegistry& assets = _ctx.engine.assets();
    _pageIndicator =
        std::make_shared<PageIndicator>(&assets.frame("pageIndicatorItem"),
                                        &assets.frame("pageIndicatorSelectedItem"), INDICATOR_GAP);
    _pageIndicator->name = "pageIndicator";
    _pageIndicator->y = height + INDICATOR_DROP;
    addChild(_pageIndicator);

    // The two are tied both ways: a page change moves the selected symbol, and a change made on
    // the indicator scrolls to that page with animation.
    _container->pageChanged.add([this](int page) { _pageIndicator->setSelectedIndex(page); });
    _pageIndicator->changed.add([this](int page) { _container->scrollToPage(page, true); });
}

StoreTab::~StoreTab() {
    // The waiting callback uses this tab, so it is cancelled and its purchase does not run.
    if (_pendingPurchase != 0) {
        _ctx.engine.timers().cancel(_pendingPurchase);
    }
}

// The card is not in the scroll area until placeCards() puts it there. The returned reference
// holds only until the next addCard(), which may move the vector's elements.
StoreTab::Card& StoreTab::addCard(const std::string& id, const std::string& picture, Price price,
                                  const std::string& displayName, const CardLayout& layout) {
    AssetRegistry& assets = _ctx.engine.assets();
    Card card;
    card.view = std::make_shared<Container>();
    card.view->name = id;
    auto bg = std::make_shared<Image>(&assets.frame(picture));
    bg->name = "bg";
    // The picture has to be the first child: addControl(), addMark() and placeCards() take the
    // card's size from childAt(0).
    card.view->addChild(bg);
    const float w = bg->width();
    const bool orbPrice = price.currency == "boob";

    const Font* font = assets.font("munro_endGameTf");
    card.priceTf =
        std::make_shared<TextField>(orbPrice ? kPriceWidthWithOrb : kPriceWidth, kPriceHeight,
                                    price.priceTf, font, kPriceSize, Color::hex(kPriceColour));
    card.priceTf->name = "tf";
    card.priceTf->touchable = false;
    card.priceTf->x = layout.priceX;
    card.priceTf->y = layout.priceY;
    card.view->addChild(card.priceTf);

    if (orbPrice) {
        card.orb = std::make_shared<Image>(&assets.frame("Blue tit 1"));
        card.orb->name = "orb";
        card.orb->touchable = false;
        card.orb->x = layout.orbX;
        card.orb->y = layout.orbY;
        card.view->addChild(card.orb);
    }

    card.nameTf =
        std::make_shared<TextField>(w + layout.nameWidthExtra, layout.nameHeight, displayName, font,
                                    NAME_SIZE, Color::hex(kNameColour));
    // The label starts at 14 points; 13, 12, 11 and 10 are tried in turn until the text fits the
    // room. A name too tall even at 10 stays at 10.
    for (float size = NAME_SIZE - 1.0f;
         card.nameTf->layout().contentHeight > layout.nameRoom && size >= MIN_NAME_SIZE;
         size -= 1.0f) {
        card.nameTf->setFont(font, size);
    }
    card.nameTf->name = "upgradeTf";
    card.nameTf->touchable = false;
    card.nameTf->x = layout.nameX;
    card.nameTf->y = layout.nameY;
    card.view->addChild(card.nameTf);

    // The three are pushed together so that index i means the same entry in each. The price is
    // moved only now, after its text and currency have been used.
    _upgradesIds.push_back(id);
    _prices.push_back(std::move(price));
    _upgrades.push_back(std::move(card));
    return _upgrades.back();
}

std::shared_ptr<Button> StoreTab::addControl(Card& card, const std::string& name,
                                             const std::string& picture, float y, float x) {
    AssetRegistry& assets = _ctx.engine.assets();
    // Needs two frames for each button: "minusBtn" also takes "minusBtnDown".
    auto button = std::make_shared<Button>(&assets.frame(picture), &assets.frame(picture + "Down"));
    button->name = name;
    const float cardW = card.view->childAt(0)->width();
    // A negative x asks for centring, while 0 is a real position. An 80 wide button on a 130 wide
    // card lands at 130 / 2 - 80 / 2 = 25.
    button->x = x >= 0.0f ? x : roundHalfUp(cardW / 2.0f - button->width() / 2.0f);
    button->y = y;
    card.view->addChild(button);
    return button;
}

std::shared_ptr<Image> StoreTab::addMark(Card& card, const std::string& name,
                                         const std::string& picture, float y) {
    auto mark = std::make_shared<Image>(&_ctx.engine.assets().frame(picture));
    mark->name = name;
    mark->touchable = false;
    const float cardW = card.view->childAt(0)->width();
    // Centred on the picture's width, not on the view's, which labels may widen.
    mark->x = roundHalfUp(cardW / 2.0f - mark->width() / 2.0f);
    mark->y = y;
    card.view->addChild(mark);
    return mark;
}

void StoreTab::placeCards() {
    const std::size_t n = _upgrades.size();
    // Without cards there is no picture to measure, and front() on an empty vector is undefined.
    if (n == 0) {
        return;
    }
    // A card is the size of its picture, whatever its labels overhang.
    const DisplayObject& picture = *_upgrades.front().view->childAt(0);
    // The first card's size stands for all, so the pictures of one tab are expected to be equally
    // large.
    const float w = picture.width();
    const float h = picture.height();
    // Whole cards across the tab, at least one however narrow the tab, with equal gaps
    // between them and at both ends of every page.
    _perPage = std::max(1, static_cast<int>(std::floor(_width / w)));
    const float gap = std::max(
        0.0f, (_width - static_cast<float>(_perPage) * w) / static_cast<float>(_perPage + 1));
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<float>(i);
        const auto pageOf = static_cast<float>(i / static_cast<std::size_t>(_perPage));
        Container& view = *_upgrades[i].view;
        // The extra gap per page gives each page its own left margin. In the same example cards 0
        // to 2 stand at 15, 160 and 305, and card 3 at 15 + 3 * 145 + 15 = 465, which is 15 into
        // the second page.
        view.x = gap + k * (gap + w) + pageOf * gap;
        view.y = 0.0f;
        _container->content().addChild(_upgrades[i].view);
    }
    // The extent reaches the end of the last page, full or not.
    _itemsBg->w = static_cast<float>(pageCount()) * _width;
    _itemsBg->h = h;

    _pageIndicator->setPageCount(pageCount());
    _pageIndicator->visible = n > CARDS_WITHOUT_INDICATOR;
}

int StoreTab::pageCount() const {
    const auto n = static_cast<int>(_upgrades.size());
    // Division rounded up: 7 cards at 3 per page give (7 + 2) / 3 = 3 pages. An empty tab still
    // counts as one page. The result is right only once placeCards() has set _perPage.
    return std::max(1, (n + _perPage - 1) / _perPage);
}

void StoreTab::reset() {
    _container->setPageWidth(_width);
    _container->scrollToPage(0, false);
    // The page count is set before the indicator's width is used for centring below.
    _pageIndicator->setPageCount(pageCount());
    _pageIndicator->setSelectedIndex(0);
    // The symbols stand in the middle of the indicator's row, which spans the tab.
    _pageIndicator->x = roundHalfUp(_width / 2.0f - _pageIndicator->width() / 2.0f);
    // refresh() is pure virtual in this class, so reset() must not be called from this class's
    // constructor.
    refresh();
}

void StoreTab::click() {
    _ctx.engine.sound().play("btnClick");
}

bool StoreTab::answering() const {
    // Without a callback in the context, presses count.
    return !_ctx.answering || _ctx.answering();
}

void StoreTab::balanceChanged() {
    if (_ctx.balanceChanged) {
        _ctx.balanceChanged();
    }
}

void StoreTab::confirm(const std::string& title, const std::string& message,
                       std::function<void()> confirmed) {
    Popup* popup = _ctx.messages;
    // Without a popup nothing can be confirmed, so `confirmed` is dropped and the purchase does
    // not happen.
    if (popup == nullptr) {
        Log::warning("STORE: no message popup to confirm \"" + title + "\"");
        return;
    }
    popup->showPopup(
        _ctx.availableHeight ? _ctx.availableHeight() : -1.0f, title, message, "popupOkBtn",
        "cancelBtn",
        [this, popup, confirmed = std::move(confirmed)] {
            // hidePopup() gives the slide's length in seconds, while the timer takes milliseconds:
            // 0.4 becomes 400.
            const double seconds = popup->hidePopup();
            // One purchase waits at a time: the popup cannot be confirmed twice while it
            // slides out, and a new confirmation replaces an old one still waiting.
            if (_pendingPurchase != 0) {
                _ctx.engine.timers().cancel(_pendingPurchase);
            }
            _pendingPurchase = _ctx.engine.timers().after(seconds * 1000.0, [this, confirmed] {
                // Cleared before the call, so that an id set by anything `confirmed` starts is not
                // wiped afterwards.
                _pendingPurchase = 0;
                confirmed();
            });
        },
        [popup] { popup->hidePopup(); });
}

// Only tells the player something: no confirm handler is passed and no timer is started, so
// closing the popup changes nothing else.
void StoreTab::refuse(const std::string& title, const std::string& message) {
    Popup* popup = _ctx.messages;
    if (popup == nullptr) {
        Log::warning("STORE: no message popup to say \"" + message + "\"");
        return;
    }
    popup->showPopup(_ctx.availableHeight ? _ctx.availableHeight() : -1.0f, title, message, "",
                     "cancelBtn", nullptr, [popup] { popup->hidePopup(); });
}

void StoreTab::dump(nlohmann::json& out) const {
    out["page"] = currentPage();
    out["pages"] = pageCount();
    out["perPage"] = _perPage;
    out["indicatorVisible"] = _pageIndicator->visible;
    out["indicatorPage"] = _pageIndicator->selectedIndex();
    out["itemsWidth"] = _itemsBg->w;
    nlohmann::json cards = nlohmann::json::array();
    for (std::size_t i = 0; i < _upgrades.size(); ++i) {
        const Card& c = _upgrades[i];
        // Price and name are read from the labels, so the dump holds what the card shows, not what
        // the catalogue says.
        nlohmann::json card{{"id", _upgradesIds[i]},
                            {"x", c.view->x},
                            {"price", c.priceTf->text()},
                            {"orb", c.orb != nullptr},
                            {"name", c.nameTf->text()}};
        // The derived tab adds its fields to the finished entry, and would overwrite one of the
        // same key.
        cardFields(i, card);
        cards.push_back(std::move(card));
    }
    out["cards"] = std::move(cards);
}

}  // namespace pf
