#pragma once

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"
#include "spells/SpellAnim.hpp"

namespace hillhold {

// What the burning flames share: lit at begin, they burn SlowTimeLength seconds and then play
// their fire-off animation. `Base` is the component base of the kind (a plain component or a
// singleton).
template <class Base>
class FlameBurn : public Base {
  public:
    engine::Ref<engine::GameObject> FireSpell;  // the flames
    engine::Ref<SpellAnim> spellAnim;           // taken from the own object at begin
    float SlowTimeLength = 0;                   // seconds from lighting to fire-off

    void begin() override {
        spellAnim = this->template getComponent<SpellAnim>();
        this->startRoutine(WaitBefore());
    }

    void ActivateFireSpell() {
        if (FireSpell) FireSpell->setActive(true);
    }
    // Lights the flames anew despite its name; for the scene or an animation to call.
    void deactivateFireSpell() { this->startRoutine(WaitBefore()); }

  private:
    engine::Routine WaitBefore() {
        ActivateFireSpell();
        co_await engine::seconds(SlowTimeLength);
        if (spellAnim) spellAnim->FireOff();
    }
};

}  // namespace hillhold
