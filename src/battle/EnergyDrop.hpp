#pragma once

#include "battle/Pickup.hpp"

namespace hillhold {

// An energy pickup left by a slain enemy: a press on it adds 26 percent to the energy bar;
// left alone it vanishes after 15 to 30 s.
class EnergyDrop : public Pickup {
  private:
    engine::Routine expire() override { return DestroyEnergyDropAfterWait(); }
    engine::Routine collect() override { return DestroyEnergyDrop(); }

    engine::Routine DestroyEnergyDropAfterWait();
    engine::Routine DestroyEnergyDrop();
};

}  // namespace hillhold
