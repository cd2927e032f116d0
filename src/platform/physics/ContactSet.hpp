#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// The pairs touching after the last fixed step, as sorted keys of two registration ids.
// A collider gets a fresh id each time it is enabled, so a pair with a collider that left
// in between never matches again: it ends and, if they still touch, begins anew.
class ContactSet {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;
    static uint64_t key(uint32_t lowId, uint32_t highId) { return uint64_t(lowId) << 32 | highId; }

    // pairs hold slots (i < j) into ids, which must rise with the slot, each pair once and in
    // any order; they become the set. began is set to the new pairs (as these slots), ended
    // to the gone ones (as the slots they had at the last update), both in key order.
    void update(std::span<const Pair> pairs, std::span<const uint32_t> ids,
                std::vector<Pair>& began, std::vector<Pair>& ended);
    bool contains(uint64_t key) const;
    // Marks the pairs of the collider `id` whose other id passes `which`: at the next update
    // those still touching are both ended and begun, as if they had parted and met again.
    template <class Which>
    void renew(uint32_t id, Which which) {
        for (uint64_t k : keys_) {
            const uint32_t low = uint32_t(k >> 32), high = uint32_t(k);
            if ((low == id && which(high)) || (high == id && which(low))) renewed_.push_back(k);
        }
    }
    size_t size() const { return keys_.size(); }

  private:
    void sortKeys(std::span<const Pair> pairs, std::span<const uint32_t> ids);

    std::vector<uint64_t> keys_, nextKeys_;
    std::vector<uint64_t> renewed_;  // kept pairs to end and begin at the next update
    std::vector<uint32_t> lastIds_;  // the ids of the last update, to find its slots again
    std::vector<Pair> bySecond_;
    std::vector<uint32_t> firstCounts_, secondCounts_;
};

}  // namespace engine
