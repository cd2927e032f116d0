#pragma once

#include "platform/scene/Component.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// An energy pickup left by a slain enemy: a press on it adds 26 percent to the energy bar;
// left alone it vanishes after 15 to 30 s.
class EnergyDrop : public engine::Component {
  public:
    float DespawnTime = 0;  // working state: drawn at begin

    void begin() override;
    void tick() override;

  private:
    engine::Routine DestroyEnergyDropAfterWait();
    engine::Routine DestroyEnergyDrop();

    bool collected_ = false;
};

}  // namespace hillhold
