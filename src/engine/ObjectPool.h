#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

/// Objects made in advance and reused. get() hands out a free object, making exactly one
/// more when none is free; release() gives it back.
template <typename T>
class ObjectPool {
  public:
    using Factory = std::function<std::shared_ptr<T>()>;

    ObjectPool(Factory make, std::size_t ahead) : _make(std::move(make)) {
        _free.reserve(ahead);
        _used.reserve(ahead);
        for (std::size_t i = 0; i < ahead; ++i) {
            _free.push_back(_make());
        }
        _total = ahead;
    }

    std::shared_ptr<T> get() {
        if (_free.empty()) {
            ++_total;
            // Both lists have room for every object: releasing and getting never allocate.
            _free.reserve(_total);
            _used.reserve(_total);
            auto made = _make();
            _used.push_back(made);
            return made;
        }
        auto obj = std::move(_free.back());
        _free.pop_back();
        _used.push_back(obj);
        return obj;
    }

    /// False when `obj` is not in use from this pool (a double release is ignored).
    bool release(const std::shared_ptr<T>& obj) {
        const auto it = std::find(_used.begin(), _used.end(), obj);
        if (it == _used.end()) {
            return false;
        }
        _free.push_back(*it);
        _used.erase(it);
        return true;
    }

    void releaseAll() {
        for (auto& o : _used) {
            _free.push_back(std::move(o));
        }
        _used.clear();
    }

    [[nodiscard]] std::size_t size() const { return _total; }
    [[nodiscard]] std::size_t inUse() const { return _used.size(); }
    [[nodiscard]] std::size_t available() const { return _free.size(); }
    /// Objects in use, oldest first.
    [[nodiscard]] const std::vector<std::shared_ptr<T>>& used() const { return _used; }

  private:
    Factory _make;
    std::vector<std::shared_ptr<T>> _free;
    std::vector<std::shared_ptr<T>> _used;
    std::size_t _total = 0;
};

}  // namespace pf
