#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Clock.h"

namespace pf {

/// One-shot and repeating timers on the game clock, in milliseconds.
///
/// update() fires every timer whose time has come, earliest first (equal times in the order
/// they were set); a repeating timer that fell behind fires once for every interval it
/// missed. Callbacks may set and cancel timers.
class Timers {
  public:
    using Id = std::uint64_t;

    explicit Timers(const Clock& clock);

    /// Fires once after `ms`.
    Id after(double ms, std::function<void()> callback);
    /// Fires every `ms` (at least 1 ms) until cancelled.
    Id every(double ms, std::function<void()> callback);

    /// False when the timer had already fired (one-shot) or been cancelled.
    bool cancel(Id id);
    void cancelAll();
    [[nodiscard]] bool pending(Id id) const { return _byId.count(id) != 0; }
    [[nodiscard]] std::size_t size() const { return _byId.size(); }

    void update();

  private:
    using Key = std::pair<double, Id>;  ///< due time, then id: ids grow, so ties keep order
    struct Timer {
        double interval;  ///< 0 for a one-shot timer
        std::function<void()> callback;
    };

    Id schedule(double due, double interval, std::function<void()> callback);
    /// Keeps the node of a timer that has gone for the next one, so that setting a timer in
    /// a frame takes no new memory once a few have come and gone.
    void keep(std::map<Key, Timer>::node_type node);
    void keep(std::map<Id, double>::node_type node);

    const Clock& _clock;
    std::map<Key, Timer> _queue;
    std::map<Id, double> _byId;  ///< id -> due time
    std::vector<std::map<Key, Timer>::node_type> _spareTimers;
    std::vector<std::map<Id, double>::node_type> _spareIds;
    static constexpr std::size_t kSpareNodes = 64;
    /// Nodes made with the timers, so that the first few timers alive at once during play
    /// (a salvo's launches in one frame) take no new memory either.
    static constexpr std::size_t kNodesAhead = 16;
    Id _lastId = 0;
};

}  // namespace pf
