#pragma once

#include <cstdint>
#include <limits>

namespace hillhold {

// A coin total plus a payout, held to the int range: a lucky streak of rewards must not wrap a
// fortune round to a debt.
constexpr int addCoins(int total, int amount) {
    const int64_t sum = static_cast<int64_t>(total) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// A counter (kills, wins, enemies) stops at the largest int, as coins do, rather than wrap.
constexpr int countUp(int counter, int by = 1) {
    return addCoins(counter, by);
}

// Whether `level` is the mission after `completed`, also at the top of the int range.
constexpr bool isNextLevel(int level, int completed) {
    return static_cast<int64_t>(level) == static_cast<int64_t>(completed) + 1;
}

}  // namespace hillhold
