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

    ObjectPool(Factory make, std::size_t ahead) : make_(std::move(make)) {
        free_.reserve(ahead);
        for (std::size_t i = 0; i < ahead; ++i) {
            free_.push_back(make_());
        }
        total_ = ahead;
    }

    std::shared_ptr<T> get() {
        if (free_.empty()) {
            ++total_;
            auto made = make_();
            used_.push_back(made);
            return made;
        }
        auto obj = std::move(free_.back());
        free_.pop_back();
        used_.push_back(obj);
        return obj;
    }

    /// False when `obj` is not in use from this pool (a double release is ignored).
    bool release(const std::shared_ptr<T>& obj) {
        const auto it = std::find(used_.begin(), used_.end(), obj);
        if (it == used_.end()) {
            return false;
        }
        free_.push_back(*it);
        used_.erase(it);
        return true;
    }

    void releaseAll() {
        for (auto& o : used_) {
            free_.push_back(std::move(o));
        }
        used_.clear();
    }

    [[nodiscard]] std::size_t size() const { return total_; }
    [[nodiscard]] std::size_t inUse() const { return used_.size(); }
    [[nodiscard]] std::size_t available() const { return free_.size(); }
    /// Objects in use, oldest first.
    [[nodiscard]] const std::vector<std::shared_ptr<T>>& used() const { return used_; }

  private:
    Factory make_;
    std::vector<std::shared_ptr<T>> free_;
    std::vector<std::shared_ptr<T>> used_;
    std::size_t total_ = 0;
};

}  // namespace pf
