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
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     slots_.end());
    }
    void removeAll() { slots_.clear(); }
    [[nodiscard]] std::size_t size() const { return slots_.size(); }

    void notify(Args... args) {
        // Take the ids first: the list may change under the calls.
        std::vector<Id> ids;
        ids.reserve(slots_.size());
        for (const Entry& e : slots_) {
            ids.push_back(e.id);
        }
        for (const Id id : ids) {
            auto it = std::find_if(slots_.begin(), slots_.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == slots_.end()) {
                continue;
            }
            Slot slot = it->once ? std::move(it->slot) : it->slot;
            if (it->once) {
                slots_.erase(it);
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
        const Id id = ++lastId_;
        slots_.push_back(Entry{id, std::move(slot), once});
        return id;
    }

    std::vector<Entry> slots_;
    Id lastId_ = 0;
};

}  // namespace pf
