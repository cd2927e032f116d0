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

}  // namespace hillhold
