#pragma once

#include "core/Singleton.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The HUD counters of troops and enemies alive. The units change the numbers themselves and
// then call UpdateText.
class GameplayStats : public Singleton<GameplayStats> {
  public:
    int TroopsNumber = 0;
    int EnemyNumber = 0;
    engine::Ref<engine::Text> TroopsText;
    engine::Ref<engine::Text> EnemyText;

    void begin() override;
    void UpdateText();
};

}  // namespace hillhold
