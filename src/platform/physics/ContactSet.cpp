#include "platform/physics/ContactSet.hpp"

#include <algorithm>

namespace engine {

// Two stable counting passes (second slot, then first): linear in pairs plus slots, where a
// comparison sort of the tens of thousands of pairs of a crowded field is not.
void ContactSet::sortPairs(std::vector<Pair>& pairs, size_t slotCount) {
    sorted_.resize(pairs.size());
    auto pass = [&](std::vector<Pair>& from, std::vector<Pair>& to, auto digit) {
        counts_.assign(slotCount + 1, 0);
        for (const Pair& p : from) ++counts_[digit(p) + 1];
        for (size_t i = 0; i < slotCount; ++i) counts_[i + 1] += counts_[i];
        for (const Pair& p : from) to[counts_[digit(p)]++] = p;
    };
    pass(pairs, sorted_, [](const Pair& p) { return p.second; });
    pass(sorted_, pairs, [](const Pair& p) { return p.first; });
}

void ContactSet::update(std::vector<Pair>& pairs, std::span<const uint32_t> ids,
                        std::vector<Pair>& began, std::vector<Pair>& ended) {
    sortPairs(pairs, ids.size());
    nextKeys_.resize(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k)
        nextKeys_[k] = key(ids[pairs[k].first], ids[pairs[k].second]);
    // One merge of the two sorted lists.
    size_t o = 0, n = 0;
    while (o < keys_.size() || n < nextKeys_.size()) {
        if (n == nextKeys_.size() || (o < keys_.size() && keys_[o] < nextKeys_[n])) {
            ended.push_back(slots_[o++]);
        } else if (o == keys_.size() || nextKeys_[n] < keys_[o]) {
            began.push_back(pairs[n++]);
        } else {
            ++o;
            ++n;
        }
    }
    keys_.swap(nextKeys_);
    slots_.assign(pairs.begin(), pairs.end());
}

bool ContactSet::contains(uint64_t k) const {
    return std::binary_search(keys_.begin(), keys_.end(), k);
}

}  // namespace engine
