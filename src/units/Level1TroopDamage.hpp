#pragma once

#include "core/Singleton.hpp"
#include "units/TroopDamageLevel.hpp"

namespace hillhold {

// The first troop kind's statistics from the profile, written at init, before the troop's begin.
class Level1TroopDamage : public TroopDamageLevel<Singleton<Level1TroopDamage>> {
  public:
    Level1TroopDamage();

    void init() override;
};

}  // namespace hillhold
