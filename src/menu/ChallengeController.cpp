/*
 * Decides what one challenge card shows and pays out its reward. The profile keeps a counter for
 * each kind that has a check, and a card compares its own ChallengeNumber with it: equal means
 * current, lower means already claimed, higher means still to come. Checking a card switches its
 * button and mark and adds a claimable reward to the refresher's badge count; claiming pays the
 * coins, moves the counter on and takes the reward out of that count. Claiming tests the profile
 * afresh instead of relying on what the last check showed.
 */
#include "menu/ChallengeController.hpp"

#include "core/GameManager.hpp"
#include "menu/ChallengeRefresher.hpp"
#include "menu/MainMenuController.hpp"
#include "menu/MenuUi.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"

namespace hillhold {

using C = ChallengeController;

// The names given for CType stand in the order of the enum's values, 0 to 6. The Check values are
// private, so they are registered through counted, with a getter alone.
[[maybe_unused]] static const bool kRegistered =
    engine::define<C>("ChallengeController")
        .field("CType", &C::CType,
               {"KillChallenge", "VictoryChallenge", "UpgradeChallenge", "MiscChallenge",
                "TwitterChallenge", "DiscordChallenge", "UpdateScore"})
        .field("ClaimBtn", &C::ClaimBtn)
        .field("CompletedImg", &C::CompletedImg)
        .field("RewardAmount", &C::RewardAmount)
        .field("ChallengeNumber", &C::ChallengeNumber)
        .field("ChallengeScore", &C::ChallengeScore)
        .property<int>("Check1", [](const C& c) { return c.counted(ChallengeType::KillChallenge); })
        .property<int>("Check2",
                       [](const C& c) { return c.counted(ChallengeType::VictoryChallenge); })
        .property<int>("Check3",
                       [](const C& c) { return c.counted(ChallengeType::UpgradeChallenge); })
        .property<int>("Check4", [](const C& c) { return c.counted(ChallengeType::MiscChallenge); })
        .property<int>("Check5",
                       [](const C& c) { return c.counted(ChallengeType::TwitterChallenge); })
        .property<int>("Check6",
                       [](const C& c) { return c.counted(ChallengeType::DiscordChallenge); })
        .op("CheckKillChallenge", &C::CheckKillChallenge)
        .op("CheckVictoryChallenge", &C::CheckVictoryChallenge)
        .op("CheckUpgradeChallenge", &C::CheckUpgradeChallenge)
        .op("CheckMiscChallenge", &C::CheckMiscChallenge)
        .op("CheckTwitterChallenge", &C::CheckTwitterChallenge)
        .op("CheckDiscordChallenge", &C::CheckDiscordChallenge)
        .op("UpdateScore", &C::UpdateScore)
        .op("Claim", &C::Claim);

namespace {

// A kind's chain counter in the profile.
int* counterOf(GameManager& gm, ChallengeType kind) {
    // Gives a pointer, so check can read the counter and Claim can advance it in place.
    switch (kind) {
        case ChallengeType::KillChallenge:
            return &gm.KillChallenge;
        case ChallengeType::VictoryChallenge:
            return &gm.VictoryChallenge;
        case ChallengeType::UpgradeChallenge:
            return &gm.UpgradeChallenge;
        case ChallengeType::MiscChallenge:
            return &gm.MiscChallenge;
        case ChallengeType::TwitterChallenge:
            return &gm.TwitterChallenge;
        case ChallengeType::DiscordChallenge:
            return &gm.DiscordChallenge;
        // No counter belongs to this kind; the null below makes check and Claim return before they
        // touch anything.
        case ChallengeType::UpdateScore:
            break;
    }
    return nullptr;
}

// Whether the statistic a kind is measured by has reached the target; the two link
// challenges have none and always have.
bool reached(const GameManager& gm, ChallengeType kind, int target) {
    // Passing the target counts as well as hitting it: with a target of 100, a total of 130 still
    // qualifies.
    switch (kind) {
        case ChallengeType::KillChallenge:
            return gm.TotalKills >= target;
        case ChallengeType::VictoryChallenge:
            return gm.LevelCompleted >= target;
        case ChallengeType::UpgradeChallenge:
            return gm.TotalUpgrades >= target;
        case ChallengeType::MiscChallenge:
            return gm.TotalDeaths >= target;
        case ChallengeType::TwitterChallenge:
        case ChallengeType::DiscordChallenge:
            return true;
        case ChallengeType::UpdateScore:
            break;
    }
    return false;
}

}  // namespace

int ChallengeController::counted(ChallengeType kind) const {
    switch (kind) {
        case ChallengeType::KillChallenge:
            return Check1;
        case ChallengeType::VictoryChallenge:
            return Check2;
        case ChallengeType::UpgradeChallenge:
            return Check3;
        case ChallengeType::MiscChallenge:
            return Check4;
        case ChallengeType::TwitterChallenge:
            return Check5;
        case ChallengeType::DiscordChallenge:
            return Check6;
        case ChallengeType::UpdateScore:
            break;
    }
    return 0;
}

// The check may raise the badge count but does not redraw the badge, so the refresher does that
// afterwards. The badge is then right whether the card or the refresher begins first.
void ChallengeController::begin() {
    UpdateScore();
    if (ChallengeRefresher* refresher = ChallengeRefresher::Instance())
        refresher->checkNotification();
}

// With the counter at 3, card 2 gets the completed mark, card 3 the claim button if its statistic
// is high enough, and card 4 neither.
void ChallengeController::check(ChallengeType kind) {
    GameManager* gm = GameManager::instance.get();
    int* counter = gm ? counterOf(*gm, kind) : nullptr;
    if (!counter) return;
    // Both are hidden first, so a card that was claimable at the last check loses its button once
    // the counter has passed it.
    menu::setActive(CompletedImg, false);
    menu::setActive(ClaimBtn, false);
    if (ChallengeNumber == *counter && reached(*gm, kind, ChallengeScore)) {
        menu::setActive(ClaimBtn, true);
        // Indexed by the enum's value, so the order must follow ChallengeType. UpdateScore, 6,
        // would run past the end, but it has no counter and has already returned.
        int* flag[] = {&Check1, &Check2, &Check3, &Check4, &Check5, &Check6};
        int& seen = *flag[static_cast<int>(kind)];
        // However often a waiting reward is checked, it enters the badge count once.
        if (seen == 0) {
            if (ChallengeRefresher* refresher = ChallengeRefresher::Instance())
                ++refresher->NotifcationNumber;
            seen = 1;
        }
    }
    if (ChallengeNumber < *counter) menu::setActive(CompletedImg, true);
}

void ChallengeController::CheckKillChallenge() {
    check(ChallengeType::KillChallenge);
}

void ChallengeController::CheckVictoryChallenge() {
    check(ChallengeType::VictoryChallenge);
}

void ChallengeController::CheckUpgradeChallenge() {
    check(ChallengeType::UpgradeChallenge);
}

void ChallengeController::CheckMiscChallenge() {
    check(ChallengeType::MiscChallenge);
}

void ChallengeController::CheckTwitterChallenge() {
    check(ChallengeType::TwitterChallenge);
}

void ChallengeController::CheckDiscordChallenge() {
    check(ChallengeType::DiscordChallenge);
}

void ChallengeController::UpdateScore() {
    if (CType != ChallengeType::UpdateScore) check(CType);
}

void ChallengeController::Claim() {
    GameManager* gm = GameManager::instance.get();
    int* counter = gm ? counterOf(*gm, CType) : nullptr;
    // Only the chain's current step, once reached, pays: a step is never paid twice, whatever
    // calls Claim before the cards are checked again.
    if (!counter || ChallengeNumber != *counter || !reached(*gm, CType, ChallengeScore)) return;
    gm->AddCoins(RewardAmount);
    // The step moves before the save, so SaveGameData runs with both the coins and the advanced
    // counter in place.
    ++*counter;
    gm->SaveGameData();
    // Needs the advanced counter: a misc card numbered 2 now finds 3, so its button goes and its
    // completed mark appears.
    if (CType == ChallengeType::MiscChallenge) CheckMiscChallenge();
    auto& app = world().system<engine::Application>();
    if (CType == ChallengeType::TwitterChallenge) app.openUrl("twitter");
    if (CType == ChallengeType::DiscordChallenge) app.openUrl("discord");
    if (MainMenuController* menuController = MainMenuController::Instance())
        menuController->UpdateMoney();
    if (ChallengeRefresher* refresher = ChallengeRefresher::Instance())
        --refresher->NotifcationNumber;
    menu::buyingSound();
}

}  // namespace hillhold
