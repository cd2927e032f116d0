/*
 * Runs each challenge card's own check at the start and on request, then shows the number of
 * waiting rewards in a badge, or hides the badge when there are none.
 */
#include "menu/ChallengeRefresher.hpp"

#include <string>

#include "menu/ChallengeController.hpp"
#include "menu/MenuUi.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

using R = ChallengeRefresher;

[[maybe_unused]] static const bool kRegistered =
    engine::define<R>("ChallengeRefresher")
        .field("Challenges", &R::Challenges)
        .property<int>("Index", [](const R& r) { return r.cardCount(); })
        .field("Notificationtext", &R::Notificationtext)
        .field("NotifcationNumber", &R::NotifcationNumber)
        .field("Notification", &R::Notification)
        .op("UpdateChallenges", &R::UpdateChallenges)
        .op("checkNotification", &R::checkNotification);

void ChallengeRefresher::begin() {
    Index = static_cast<int>(Challenges.size());
    UpdateChallenges();
}

void ChallengeRefresher::UpdateChallenges() {
    // The count is not reset first: a card already counted does not add itself again, so a reset
    // would lose it. The badge is drawn last, once the cards have added theirs.
    for (const auto& card : Challenges)
        if (card) card->UpdateScore();
    checkNotification();
}

void ChallengeRefresher::checkNotification() {
    if (NotifcationNumber <= 0) {
        menu::setActive(Notification, false);
        return;
    }
    menu::setActive(Notification, true);
    menu::setText(Notificationtext, std::to_string(NotifcationNumber));
}

}  // namespace hillhold
