#include "platform/physics/ContactSet.hpp"

#include <algorithm>

namespace engine {

namespace {
// Ids rise with the slot, so an id's slot is found by halving.
uint32_t slotOf(std::span<const uint32_t> ids, uint32_t id) {
    return uint32_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
}
}  // namespace

// Two stable counting passes (second slot, then first), the second writing the keys: linear
// in pairs plus slots, where a comparison sort of the tens of thousands of pairs of a crowded
// field is not. Both counts come from one read, since they count the same pairs.
void ContactSet::sortKeys(std::span<const Pair> pairs, std::span<const uint32_t> ids) {
    const size_t slots = ids.size();
    firstCounts_.assign(slots + 1, 0);
    secondCounts_.assign(slots + 1, 0);
    for (const Pair& p : pairs) {
        ++firstCounts_[p.first + 1];
        ++secondCounts_[p.second + 1];
    }
    for (size_t i = 0; i < slots; ++i) {
        firstCounts_[i + 1] += firstCounts_[i];
        secondCounts_[i + 1] += secondCounts_[i];
    }
    bySecond_.resize(pairs.size());
    for (const Pair& p : pairs) bySecond_[secondCounts_[p.second]++] = p;
    nextKeys_.resize(pairs.size());
    for (const Pair& p : bySecond_)
        nextKeys_[firstCounts_[p.first]++] = key(ids[p.first], ids[p.second]);
}

void ContactSet::update(std::span<const Pair> pairs, std::span<const uint32_t> ids,
                        std::vector<Pair>& began, std::vector<Pair>& ended) {
    began.clear();
    ended.clear();
    sortKeys(pairs, ids);
    std::sort(renewed_.begin(), renewed_.end());
    // One merge of the two sorted lists; the few pairs that changed find their slots back.
    auto slots = [](std::span<const uint32_t> of, uint64_t k) {
        return Pair{slotOf(of, uint32_t(k >> 32)), slotOf(of, uint32_t(k))};
    };
    size_t o = 0, n = 0;
    while (o < keys_.size() || n < nextKeys_.size()) {
        if (n == nextKeys_.size() || (o < keys_.size() && keys_[o] < nextKeys_[n])) {
            ended.push_back(slots(lastIds_, keys_[o++]));
        } else if (o == keys_.size() || nextKeys_[n] < keys_[o]) {
            began.push_back(slots(ids, nextKeys_[n++]));
        } else {
            if (std::binary_search(renewed_.begin(), renewed_.end(), keys_[o])) {
                ended.push_back(slots(lastIds_, keys_[o]));
                began.push_back(slots(ids, nextKeys_[n]));
            }
            ++o;
            ++n;
        }
    }
    renewed_.clear();
    keys_.swap(nextKeys_);
    lastIds_.assign(ids.begin(), ids.end());
}

bool ContactSet::contains(uint64_t k) const {
    return std::binary_search(keys_.begin(), keys_.end(), k);
}

}  // namespace engine
