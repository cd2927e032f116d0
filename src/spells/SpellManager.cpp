#include "spells/SpellManager.hpp"

#include "core/ByLevel.hpp"
#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<SpellManager>("SpellManager")
        .field("FireSpell", &SpellManager::FireSpell)
        .property<engine::Ref<SpellAnim>>("spellAnim",
                                          [](const SpellManager& s) { return s.spellAnim; })
        .field("SlowTimeLength", &SpellManager::SlowTimeLength)
        .op("ActivateFireSpell", &SpellManager::ActivateFireSpell)
        .op("deactivateFireSpell", &SpellManager::deactivateFireSpell);

namespace {

// Burn time by fire-wall level; a level the table does not list keeps `current`.
float burnTime(int level, float current) {
    static constexpr float kByLevel[] = {15, 17, 20, 22};
    return byLevel(kByLevel, level, current);
}

}  // namespace

void SpellManager::begin() {
    // The burn time goes in before the shared begin lights the flames for it.
    if (GameManager* gm = GameManager::instance.get())
        SlowTimeLength = burnTime(gm->FireSpell, SlowTimeLength);
    FlameBurn::begin();
}

}  // namespace hillhold
