#pragma once

#include "core/Singleton.hpp"
#include "spells/FlameBurn.hpp"

namespace hillhold {

// The flames of the player's fire wall: lit at begin, they burn for a time set by the
// profile's fire-wall level and then play their fire-off animation. Enemies take the damage
// themselves when they touch the "FireSpell" colliders.
class SpellManager : public FlameBurn<Singleton<SpellManager>> {
  public:
    void begin() override;
};

}  // namespace hillhold
