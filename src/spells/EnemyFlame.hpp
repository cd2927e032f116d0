#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class SpellAnim;

// Flames that hurt troops (the fire trap's wall): lit at begin, they burn for the scene's
// time and then play their fire-off animation. Troops take the damage themselves when they
// touch the "EnemyFlame" colliders.
class EnemyFlame : public engine::Component {
  public:
    engine::Ref<engine::GameObject> FireSpell;  // the flames
    engine::Ref<SpellAnim> spellAnim;           // taken from the own object at begin
    float SlowTimeLength = 0;                   // seconds from lighting to fire-off

    void begin() override;

    void ActivateFireSpell();
    // Lights the flames anew despite its name; for the scene or an animation to call.
    void deactivateFireSpell();

  private:
    engine::Routine WaitBefore();
};

}  // namespace hillhold
