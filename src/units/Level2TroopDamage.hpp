#pragma once

#include "platform/scene/Component.hpp"
#include "units/TroopDamageLevel.hpp"

namespace hillhold {

// The second troop kind's statistics from the profile; the troop's begin calls WriteLevel
// first so that its boost restores the row.
class Level2TroopDamage : public TroopDamageLevel<engine::Component> {
  public:
    Level2TroopDamage();

    void begin() override;
};

}  // namespace hillhold
