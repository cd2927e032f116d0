#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

class ChallengeController;

// Re-checks every challenge card and shows a badge with the rewards waiting to be claimed.
class ChallengeRefresher : public Singleton<ChallengeRefresher> {
  public:
    std::vector<engine::Ref<ChallengeController>> Challenges;
    engine::Ref<engine::Text> Notificationtext;
    int NotifcationNumber = 0;
    engine::Ref<engine::GameObject> Notification;

    void begin() override;

    void UpdateChallenges();
    void checkNotification();

    int cardCount() const { return Index; }

  private:
    int Index = 0;
};

}  // namespace hillhold
