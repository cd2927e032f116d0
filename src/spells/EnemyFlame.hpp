#pragma once

#include "platform/scene/Component.hpp"
#include "spells/FlameBurn.hpp"

namespace hillhold {

// Flames that hurt troops (the fire trap's wall): lit at begin, they burn for the scene's
// time and then play their fire-off animation. Troops take the damage themselves when they
// touch the "EnemyFlame" colliders.
class EnemyFlame : public FlameBurn<engine::Component> {};

}  // namespace hillhold
