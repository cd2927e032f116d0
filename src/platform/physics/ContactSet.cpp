#include "platform/physics/ContactSet.hpp"

#include <algorithm>

namespace engine {

// Two stable counting passes (second index, then first): linear in pairs plus indices,
// where a comparison sort of the tens of thousands of pairs of a crowded field is not.
void ContactSet::sortPairs(std::vector<Pair>& pairs, size_t indexCount) {
    sorted_.resize(pairs.size());
    auto pass = [&](std::vector<Pair>& from, std::vector<Pair>& to, auto digit) {
        counts_.assign(indexCount + 1, 0);
        for (const Pair& p : from) ++counts_[digit(p) + 1];
        for (size_t i = 0; i < indexCount; ++i) counts_[i + 1] += counts_[i];
        for (const Pair& p : from) to[counts_[digit(p)]++] = p;
    };
    pass(pairs, sorted_, [](const Pair& p) { return p.second; });
    pass(sorted_, pairs, [](const Pair& p) { return p.first; });
}

void ContactSet::update(std::vector<Pair>& pairs, std::span<const uint32_t> ids,
                        std::vector<uint64_t>& began, std::vector<uint64_t>& ended) {
    sortPairs(pairs, ids.size());
    next_.resize(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k)
        next_[k] = key(ids[pairs[k].first], ids[pairs[k].second]);
    std::set_difference(next_.begin(), next_.end(), keys_.begin(), keys_.end(),
                        std::back_inserter(began));
    std::set_difference(keys_.begin(), keys_.end(), next_.begin(), next_.end(),
                        std::back_inserter(ended));
    keys_.swap(next_);
}

bool ContactSet::contains(uint64_t k) const {
    return std::binary_search(keys_.begin(), keys_.end(), k);
}

}  // namespace engine
