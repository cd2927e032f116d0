#pragma once

#include "menu/ChallengeType.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

class GameManager;

// One step of a challenge chain: shows its claim button once it is the chain's current step
// and its statistic has reached the target, its completed mark once claimed.
class ChallengeController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ChallengeType CType = ChallengeType::KillChallenge;
    ObjectRef ClaimBtn;
    ObjectRef CompletedImg;
    int RewardAmount = 0;
    int ChallengeNumber = 0;
    int ChallengeScore = 0;

    void begin() override;

    void CheckKillChallenge();
    void CheckVictoryChallenge();
    void CheckUpgradeChallenge();
    void CheckMiscChallenge();
    void CheckTwitterChallenge();
    void CheckDiscordChallenge();
    // The check of the card's own kind.
    void UpdateScore();
    void Claim();

    // Whether this card has been counted in the badge, for each kind (1 once counted).
    int counted(ChallengeType kind) const;

  private:
    void check(ChallengeType kind);

    int Check1 = 0;
    int Check2 = 0;
    int Check3 = 0;
    int Check4 = 0;
    int Check5 = 0;
    int Check6 = 0;
};

}  // namespace hillhold
