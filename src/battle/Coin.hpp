#pragma once

#include "platform/scene/Component.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// A coin left by a slain enemy: a press on it adds one to the mission's coins found; left
// alone it vanishes after 15 to 30 s.
class Coin : public engine::Component {
  public:
    float DespawnTime = 0;  // working state: drawn at begin

    void begin() override;
    void tick() override;

  private:
    engine::Routine DestroyCoinAfterWait();
    engine::Routine DestroyCoin();

    bool collected_ = false;
};

}  // namespace hillhold
