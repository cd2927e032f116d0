/*
 * Registers the enemy flame so that its fields and operations can be reached by name; spellAnim
 * gets only a getter, since the shared begin assigns it.
 */
#include "spells/EnemyFlame.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<EnemyFlame>("EnemyFlame")
        .field("FireSpell", &EnemyFlame::FireSpell)
        .property<engine::Ref<SpellAnim>>("spellAnim",
                                          [](const EnemyFlame& f) { return f.spellAnim; })
        .field("SlowTimeLength", &EnemyFlame::SlowTimeLength)
        .op("ActivateFireSpell", &EnemyFlame::ActivateFireSpell)
        .op("deactivateFireSpell", &EnemyFlame::deactivateFireSpell);

}  // namespace hillhold
