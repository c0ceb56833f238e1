/*
 * Runs the fight as a small state machine: the first tap moves _phase from Waiting to Countdown,
 * the last tick moves it to TimeUp, and the next tap sets _ended. Taps count only after start(),
 * and a started fight needs reset() before it can start again. _destroyed overrides all of this
 * and is never cleared.
 */
#include "FightRules.h"

#include <algorithm>

namespace pf {

void FightRules::reset() {
    if (_destroyed) {
        return;
    }
    _hits = 0;
    _ticks = 0;
    _phase = Phase::Waiting;
    _lastStriker = Fighter::None;
    _started = false;
    _ended = false;
}

bool FightRules::start() {
    if (_destroyed || _started) {
        return false;
    }
    _started = true;
    _phase = Phase::Waiting;
    return true;
}

bool FightRules::destroy() {
    if (_destroyed) {
        return false;
    }
    _destroyed = true;
    return true;
}

FightRules::TapResult FightRules::tap(const std::function<bool()>& brelmOpens) {
    if (_destroyed || !_started || _ended) {
        return {};
    }
    ++_hits;
    switch (_phase) {
        case Phase::Waiting:
            _phase = Phase::Countdown;
            _ticks = 0;
            // The coin must hold a callable, since an empty std::function throws when called.
            _lastStriker = brelmOpens() ? Fighter::Brelm : Fighter::Gorsk;
            return {Tap::FirstHit, _lastStriker};
        case Phase::Countdown:
            _lastStriker = nextStriker();
            return {Tap::Hit, _lastStriker};
        case Phase::TimeUp:
            break;
    }
    // Only TimeUp gets here, as the other phases return above. If the hits went Brelm, Gorsk,
    // Brelm, then Gorsk leads the blow.
    _lastStriker = nextStriker();
    _ended = true;
    return {Tap::FinishingBlow, _lastStriker};
}

bool FightRules::tick() {
    if (_destroyed || _phase != Phase::Countdown) {
        return false;
    }
    ++_ticks;
    // Ticks 1 to 9 leave the phase alone and the tenth ends the countdown. That tenth tick still
    // returns true, with secondsLeft() at 0; later ones are refused above.
    if (_ticks >= FIGHT_TICKS) {
        // Time is up, but the fight waits for the finishing blow.
        _phase = Phase::TimeUp;
    }
    return true;
}

int FightRules::secondsLeft() const {
    return std::max(0, FIGHT_TICKS - _ticks);
}

FightRules::State FightRules::state() const {
    if (_destroyed) {
        return State::Destroyed;
    }
    // Tested before the phase, which stays at TimeUp after the finishing blow.
    if (_ended) {
        return State::Ended;
    }
    if (!_started) {
        return State::NotStarted;
    }
    switch (_phase) {
        case Phase::Waiting:
            return State::Waiting;
        case Phase::Countdown:
            return State::Countdown;
        case Phase::TimeUp:
            break;
    }
    return State::TimeUp;
}

const char* FightRules::stateName(State state) {
    switch (state) {
        case State::NotStarted:
            return "notStarted";
        case State::Waiting:
            return "waiting";
        case State::Countdown:
            return "countdown";
        case State::TimeUp:
            return "timeUp";
        case State::Ended:
            return "ended";
        case State::Destroyed:
            break;
    }
    return "destroyed";
}

FightRules::Fighter FightRules::nextStriker() const {
    switch (_lastStriker) {
        case Fighter::Brelm:
            return Fighter::Gorsk;
        case Fighter::Gorsk:
            return Fighter::Brelm;
        case Fighter::None:
            break;
    }
    return Fighter::None;
}

}  // namespace pf
