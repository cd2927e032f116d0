#include "platform/physics/ContactSet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/math/Random.hpp"

using namespace engine;

namespace {

using Pair = ContactSet::Pair;

// Steps of a crowd whose colliders leave (their ids drop out, the slots close up) and arrive
// (fresh ids at the end), with pairs that mostly persist, given in a shuffled order. Each
// step is checked against a plain set difference by key.
TEST(ContactSetTest, BeginsAndEndsAreTheSetDifferenceInKeyOrder) {
    Random random(5);
    ContactSet set;
    std::vector<uint32_t> ids;
    uint32_t nextId = 1;
    std::map<uint64_t, Pair> last;  // key to slots, as of the last update
    for (int step = 0; step < 40; ++step) {
        // Leave and arrive; ids keep rising with the slot.
        std::vector<uint32_t> kept;
        for (uint32_t id : ids)
            if (step == 0 || random.range(0, 10) != 0) kept.push_back(id);
        ids = kept;
        const int arrivals = step == 0 ? 60 : random.range(0, 6);
        for (int i = 0; i < arrivals; ++i) ids.push_back(nextId++);
        // Keep most touching pairs whose colliders stayed, add a few new ones.
        std::map<uint64_t, Pair> now;
        auto slotOf = [&](uint32_t id) {
            auto at = std::lower_bound(ids.begin(), ids.end(), id);
            return at != ids.end() && *at == id ? int(at - ids.begin()) : -1;
        };
        for (const auto& [key, slots] : last) {
            const int a = slotOf(uint32_t(key >> 32)), b = slotOf(uint32_t(key));
            if (a >= 0 && b >= 0 && random.range(0, 8) != 0) now[key] = {uint32_t(a), uint32_t(b)};
        }
        const int fresh = step == 0 ? 400 : random.range(0, 30);
        for (int i = 0; i < fresh && ids.size() > 1; ++i) {
            uint32_t a = uint32_t(random.range(0, int(ids.size())));
            uint32_t b = uint32_t(random.range(0, int(ids.size())));
            if (a == b) continue;
            if (a > b) std::swap(a, b);
            now[ContactSet::key(ids[a], ids[b])] = {a, b};
        }
        std::vector<Pair> pairs;
        for (const auto& [key, slots] : now) pairs.push_back(slots);
        for (size_t i = pairs.size(); i > 1; --i)
            std::swap(pairs[i - 1], pairs[size_t(random.range(0, int(i)))]);

        std::vector<Pair> began{{9, 9}}, ended{{9, 9}};  // stale entries must go
        set.update(pairs, ids, began, ended);

        std::vector<Pair> wantBegan, wantEnded;
        for (const auto& [key, slots] : now)
            if (!last.count(key)) wantBegan.push_back(slots);
        for (const auto& [key, slots] : last)
            if (!now.count(key)) wantEnded.push_back(slots);
        ASSERT_EQ(began, wantBegan) << "step " << step;
        ASSERT_EQ(ended, wantEnded) << "step " << step;
        ASSERT_EQ(set.size(), now.size());
        for (const auto& [key, slots] : now) ASSERT_TRUE(set.contains(key));
        for (const auto& [key, slots] : last) ASSERT_EQ(set.contains(key), now.count(key) == 1);
        last = now;
    }
}

TEST(ContactSetTest, EmptyStepsEndEverything) {
    ContactSet set;
    const std::vector<uint32_t> ids{3, 4, 8};
    std::vector<Pair> began, ended;
    set.update(std::vector<Pair>{{0, 2}, {1, 2}}, ids, began, ended);
    EXPECT_EQ(began, (std::vector<Pair>{{0, 2}, {1, 2}}));
    set.update({}, ids, began, ended);
    EXPECT_TRUE(began.empty());
    EXPECT_EQ(ended, (std::vector<Pair>{{0, 2}, {1, 2}}));
    EXPECT_EQ(set.size(), 0u);
    set.update({}, {}, began, ended);
    EXPECT_TRUE(ended.empty());
}

}  // namespace
