#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pf {

/// A list of callbacks notified together. Callbacks may add or remove callbacks while a
/// notification runs: one removed during it is not called any more, one added during it
/// waits for the next notification. A notification allocates nothing: the list stays in
/// place while it runs (a slot runs where it is stored), removed slots are only marked, and
/// new ones wait beside it until the outermost notification ends.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id add(Slot slot) { return insert(std::move(slot), false); }
    /// Called at the next notification only.
    Id addOnce(Slot slot) { return insert(std::move(slot), true); }

    void remove(Id id) {
        for (std::vector<Entry>* list : {&_slots, &_added}) {
            // Ids only grow and both lists keep the order they were given in.
            const auto it =
                std::lower_bound(list->begin(), list->end(), id,
                                 [](const Entry& e, Id wanted) { return e.id < wanted; });
            if (it == list->end() || it->id != id) {
                continue;
            }
            if (_notifying > 0) {
                if (it->live) {
                    it->live = false;
                    --_live;
                }
            } else {
                _live -= it->live ? 1 : 0;
                list->erase(it);
            }
            return;
        }
    }
    void removeAll() {
        if (_notifying > 0) {
            for (Entry& e : _slots) {
                e.live = false;
            }
            _added.clear();
        } else {
            _slots.clear();
            _added.clear();
        }
        _live = 0;
    }
    [[nodiscard]] std::size_t size() const { return _live; }

    void notify(Args... args) {
        ++_notifying;
        // Only the slots there when the outermost notification began: new ones are in _added.
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            Entry& e = _slots[i];
            if (!e.live) {
                continue;
            }
            if (e.once) {
                e.live = false;  // before the call: a notification from inside skips it
                --_live;
            }
            e.slot(args...);
        }
        if (--_notifying == 0) {
            settle();
        }
    }

  private:
    struct Entry {
        Id id;
        Slot slot;
        bool once;
        bool live = true;
    };

    Id insert(Slot slot, bool once) {
        const Id id = ++_lastId;
        (_notifying > 0 ? _added : _slots).push_back(Entry{id, std::move(slot), once, true});
        ++_live;
        return id;
    }

    /// Drops the marked slots and lets the waiting ones in, once no notification runs.
    void settle() {
        std::erase_if(_slots, [](const Entry& e) { return !e.live; });
        for (Entry& e : _added) {
            if (e.live) {
                _slots.push_back(std::move(e));
            }
        }
        _added.clear();
    }

    std::vector<Entry> _slots;  ///< by id
    std::vector<Entry> _added;  ///< added during a notification, by id
    std::size_t _live = 0;
    int _notifying = 0;  ///< notifications under way (a slot may notify again)
    Id _lastId = 0;
};

}  // namespace pf
