#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Results that the local test services hand back in a later frame than the request: a
// request made in frame N comes due in frame N+1, even one made while results are delivered.
template <class T>
class NextFrameQueue {
  public:
    void push(T item, uint64_t frame) { items_.push_back({std::move(item), frame}); }
    // Removes and returns, in request order, what was asked for before frame `now`.
    std::vector<T> takeDue(uint64_t now) {
        std::vector<T> due;
        std::vector<Entry> rest;
        for (auto& e : items_) {
            if (e.frame < now)
                due.push_back(std::move(e.item));
            else
                rest.push_back(std::move(e));
        }
        items_ = std::move(rest);
        return due;
    }
    bool empty() const { return items_.empty(); }

  private:
    struct Entry {
        T item;
        uint64_t frame;
    };
    std::vector<Entry> items_;
};

}  // namespace engine
