#pragma once

// The battle controller's spells: their level tables and recharge time. The operations
// themselves are GameplayController's, defined in SpellCasting.cpp.

namespace hillhold::spellcasting {

// Seconds an overlay stays shown after a cast.
constexpr double kRechargeTime = 117;
// The fire wall stays shown this much longer than its length.
constexpr double kFireWallAfterglow = 2;

// Each gives the value for a profile level, or `current` for a level its table does not list.
float fireWallLength(int level, float current);    // seconds
float slowTimeLength(int level, float current);    // seconds
float replenishPercent(int level, float current);  // percent of the bar

}  // namespace hillhold::spellcasting
