#include "spells/EnemyFlame.hpp"

#include "platform/reflect/Registry.hpp"
#include "spells/SpellAnim.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<EnemyFlame>("EnemyFlame")
        .field("FireSpell", &EnemyFlame::FireSpell)
        .property<engine::Ref<SpellAnim>>("spellAnim",
                                          [](const EnemyFlame& f) { return f.spellAnim; })
        .field("SlowTimeLength", &EnemyFlame::SlowTimeLength)
        .op("ActivateFireSpell", &EnemyFlame::ActivateFireSpell)
        .op("deactivateFireSpell", &EnemyFlame::deactivateFireSpell);

void EnemyFlame::begin() {
    spellAnim = getComponent<SpellAnim>();
    startRoutine(WaitBefore());
}

void EnemyFlame::ActivateFireSpell() {
    if (FireSpell) FireSpell->setActive(true);
}

void EnemyFlame::deactivateFireSpell() {
    startRoutine(WaitBefore());
}

engine::Routine EnemyFlame::WaitBefore() {
    ActivateFireSpell();
    co_await engine::seconds(SlowTimeLength);
    if (spellAnim) spellAnim->FireOff();
}

}  // namespace hillhold
