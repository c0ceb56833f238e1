#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Point.h"

namespace pf {

class Container;
class DisplayObject;
class Engine;

/// The autopilot's visit to the store, made the way a player makes it: from the home screen
/// it opens the store, goes through the four tabs in turn and, in each catalogue, unlocks
/// the first entry it can afford (reading the balance and the prices off the screen, paging
/// on when the page has nothing for it) and selects it, or else selects the owned entry after
/// the selected one on the last page, so that the selections go round from visit to visit; in the
/// upgrades it dials the lift and drop levels down and up, buying a level when a press asks and the
/// balance allows. Then it closes the store.
///
/// It acts only through taps: look() says where to tap, and the caller presses there and
/// lets go at its next look. Every step waits for what it pressed to show; a visit that
/// finds the screen not as it expects for long gives up with the back key.
class StoreShopper {
  public:
    explicit StoreShopper(Engine& engine) : _engine(engine) {}

    /// The next look at the home screen starts a visit.
    void plan() { _planned = true; }
    /// From plan() to the end of the visit.
    [[nodiscard]] bool busy() const { return _planned || visiting(); }
    /// From the press of the store button to the store's leaving.
    [[nodiscard]] bool visiting() const { return _step != Step::Idle; }

    /// Looks at the screen once; the point to tap, if any. Does nothing unless busy().
    std::optional<Point> look();

    /// Visits that got into the store.
    [[nodiscard]] std::uint64_t visits() const { return _visits; }
    [[nodiscard]] std::uint64_t unlocks() const { return _unlocks; }
    [[nodiscard]] std::uint64_t selects() const { return _selects; }
    [[nodiscard]] std::uint64_t levelsBought() const { return _levelsBought; }
    /// Orbs asked for by the confirmations it accepted, as their messages read.
    [[nodiscard]] double spent() const { return _spent; }

    /// Looks without progress after which a visit gives up.
    static constexpr int kPatience = 900;
    /// Looks after which a tap on the store button that opened nothing is made again.
    static constexpr int kTapAgain = 60;

  private:
    enum class Step {
        Idle,
        Opening,      ///< the store button was pressed; waiting for the store to settle
        Chooser,      ///< at the tab chooser: the next tab, or close
        EnteringTab,  ///< a tab button was pressed; waiting for its fade-in
        Shopping,     ///< in a catalogue tab
        Confirming,   ///< an unlock was pressed; waiting for the popup's OK
        Unlocked,     ///< confirmed; waiting for the card's select button
        Dialling,     ///< in the upgrades tab
        Leaving,      ///< the back button was pressed; waiting for the chooser
        Closing,      ///< the close button was pressed; waiting for the store to leave
    };

    std::optional<Point> shop(Container& store, Container& tab);
    std::optional<Point> dial(Container& store, Container& tab);
    std::optional<Point> back(Container& store);
    /// Goes to `step` and looks again only after `wait` looks.
    void go(Step step, int wait);

    [[nodiscard]] static DisplayObject* shown(Container& c, const std::string& name);
    /// A shown, enabled button called `name` in `c`, or null.
    [[nodiscard]] static DisplayObject* pressable(Container& c, const std::string& name);
    [[nodiscard]] static Point centre(const DisplayObject& o);
    /// The whole number `text` writes, ignoring its separators; -1 without digits.
    [[nodiscard]] static double digitsOf(std::string_view text);
    /// The whole number a label shows, as digitsOf(); -1 for no text field.
    [[nodiscard]] static double number(const DisplayObject* label);
    /// The price a confirmation's message asks ("... FOR 2,500 ORBS?"); 0 when it names none.
    [[nodiscard]] static double priceAsked(Container& popup);

    Engine& _engine;
    bool _planned = false;
    Step _step = Step::Idle;
    int _wait = 0;
    int _stuck = 0;
    int _tab = 0;          ///< 0..3, skins to upgrades
    int _page = 0;         ///< of the open catalogue tab
    int _dialStep = 0;     ///< of the upgrades' presses
    std::string _target;   ///< the card just unlocked
    bool _chosen = false;  ///< something was unlocked or selected in this tab
    std::uint64_t _visits = 0;
    std::uint64_t _unlocks = 0;
    std::uint64_t _selects = 0;
    std::uint64_t _levelsBought = 0;
    double _spent = 0.0;
};

}  // namespace pf
