#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Clock.h"
#include "Ease.h"
#include "Tween.h"

namespace pf {

/// Runs tweens on the game clock. Tweens started in a callback run from the next update;
/// a tween stopped before it ends never calls its completion.
class Tweens {
  public:
    using Id = std::uint64_t;

    explicit Tweens(const Clock& clock) : _clock(clock) {
        _spareProperties.reserve(kSpare);
        _spareIndex.reserve(kSpare);
    }

    Id add(Tween tween);
    /// An empty property list for a new tween, with the room of one that has gone when there
    /// is one: a steady stream of tweens built this way takes no new memory for its lists.
    [[nodiscard]] std::vector<TweenProperty> propertyList();
    /// Stops one tween where it is, without completion. False if it was not running.
    bool stop(Id id);
    /// Stops every tween of `target`; returns how many.
    int stopTarget(const void* target);
    void stopAll();
    [[nodiscard]] bool running(Id id) const;
    [[nodiscard]] bool hasTarget(const void* target) const;
    [[nodiscard]] std::size_t size() const { return _live; }

    void update();

  private:
    /// A tween's entry. What an update reads of it (the flags, the start and the first
    /// fields of the tween, its property list among them) fills the entry's first cache line.
    struct alignas(64) Running {
        bool live = true;
        bool started = false;
        double startMs = 0.0;  ///< when the delay ends
        Tween tween;
        Id id = 0;
    };

    /// The entry of `id`, stopped or not; null when there is none.
    [[nodiscard]] Running* entry(Id id);
    [[nodiscard]] const Running* entry(Id id) const;
    /// Marks a tween stopped and lets go of what it holds, except while its own setters
    /// run; the entry itself leaves its list once no update is under way.
    void retire(Running& r);
    /// Empties a tween gone, keeping its property list's room for propertyList().
    void letGo(Tween& tween);
    void compact();
    [[nodiscard]] double eased(Ease ease, double linear);

    const Clock& _clock;
    /// By id, so oldest first (ids only grow). While an update is under way this list
    /// neither grows nor shrinks: new tweens wait in _added and stopped ones stay marked,
    /// so the update's references hold whatever its callbacks do.
    std::vector<Running> _running;
    std::vector<Running> _added;  ///< started during an update, by id; they run from the next
    std::size_t _live = 0;
    int _updating = 0;                   ///< updates under way (a callback may update)
    const Running* _applying = nullptr;  ///< the entry whose setters run now
    /// The live tweens that have a target, by target: stopTarget and hasTarget look here
    /// instead of walking every tween.
    std::multimap<const void*, Id> _byTarget;
    /// The property lists of tweens gone (propertyList()) and the index's nodes, for the
    /// next tweens to start: a steady stream of tweens then takes no new memory for them.
    std::vector<std::vector<TweenProperty>> _spareProperties;
    std::vector<std::multimap<const void*, Id>::node_type> _spareIndex;
    static constexpr std::size_t kSpare = 64;
    Id _lastId = 0;

    struct EaseCacheEntry {
        Ease ease = Ease::Linear;
        double linear = 0.0;
        double value = 0.0;
    };
    static constexpr std::size_t kEaseCache = 8;
    EaseCacheEntry _easeCache[kEaseCache];
    std::size_t _easeCacheSize = 0;
    std::size_t _easeCacheNext = 0;
};

}  // namespace pf
