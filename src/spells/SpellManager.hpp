#pragma once

#include "core/Singleton.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class SpellAnim;

// The flames of the player's fire wall: lit at begin, they burn for a time set by the
// profile's fire-wall level and then play their fire-off animation. Enemies take the damage
// themselves when they touch the "FireSpell" colliders.
class SpellManager : public Singleton<SpellManager> {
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
