#pragma once

#include <cstdint>

namespace hillhold {

// The kind of a challenge card: which profile counter holds its chain's progress and which
// statistic it is measured by. UpdateScore cards have no check.
enum class ChallengeType : int32_t {
    KillChallenge = 0,
    VictoryChallenge = 1,
    UpgradeChallenge = 2,
    MiscChallenge = 3,
    TwitterChallenge = 4,
    DiscordChallenge = 5,
    UpdateScore = 6,
};

}  // namespace hillhold
