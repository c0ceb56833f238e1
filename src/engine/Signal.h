#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pf {

/// A list of callbacks notified together. Callbacks may add or remove callbacks while a
/// notification runs: one removed during it is not called any more, one added during it
/// waits for the next notification.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id add(Slot slot) { return insert(std::move(slot), false); }
    /// Called at the next notification only.
    Id addOnce(Slot slot) { return insert(std::move(slot), true); }

    void remove(Id id) {
        _slots.erase(std::remove_if(_slots.begin(), _slots.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     _slots.end());
    }
    void removeAll() { _slots.clear(); }
    [[nodiscard]] std::size_t size() const { return _slots.size(); }

    void notify(Args... args) {
        // Take the ids first: the list may change under the calls.
        std::vector<Id> ids;
        ids.reserve(_slots.size());
        for (const Entry& e : _slots) {
            ids.push_back(e.id);
        }
        for (const Id id : ids) {
            auto it = std::find_if(_slots.begin(), _slots.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == _slots.end()) {
                continue;
            }
            Slot slot = it->once ? std::move(it->slot) : it->slot;
            if (it->once) {
                _slots.erase(it);
            }
            slot(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        Slot slot;
        bool once;
    };

    Id insert(Slot slot, bool once) {
        const Id id = ++_lastId;
        _slots.push_back(Entry{id, std::move(slot), once});
        return id;
    }

    std::vector<Entry> _slots;
    Id _lastId = 0;
};

}  // namespace pf
