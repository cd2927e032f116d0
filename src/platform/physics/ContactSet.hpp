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
    static uint32_t low(uint64_t key) { return uint32_t(key >> 32); }
    static uint32_t high(uint64_t key) { return uint32_t(key); }

    // pairs hold indices (i < j) into ids, which must rise with the index; they are sorted
    // in place. The set becomes theirs; keys that are new go to began, gone ones to ended,
    // both in key order.
    void update(std::vector<Pair>& pairs, std::span<const uint32_t> ids,
                std::vector<uint64_t>& began, std::vector<uint64_t>& ended);
    bool contains(uint64_t key) const;
    size_t size() const { return keys_.size(); }

  private:
    void sortPairs(std::vector<Pair>& pairs, size_t indexCount);

    std::vector<uint64_t> keys_, next_;
    std::vector<Pair> sorted_;
    std::vector<uint32_t> counts_;
};

}  // namespace engine
