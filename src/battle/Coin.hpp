#pragma once

#include "battle/Pickup.hpp"

namespace hillhold {

// A coin left by a slain enemy: a press on it adds one to the mission's coins found; left
// alone it vanishes after 15 to 30 s.
class Coin : public Pickup {
  private:
    engine::Routine expire() override { return DestroyCoinAfterWait(); }
    engine::Routine collect() override { return DestroyCoin(); }

    engine::Routine DestroyCoinAfterWait();
    engine::Routine DestroyCoin();
};

}  // namespace hillhold
