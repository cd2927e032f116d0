#include "spells/Stone.hpp"

#include "core/ByLevel.hpp"
#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "spells/SpellAnim.hpp"
#include "units/EnemyController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Stone>("Stone")
        .property<engine::Ref<SpellAnim>>("Anim", [](const Stone& s) { return s.Anim; })
        .property<int>("damage", [](const Stone& s) { return s.damage; })
        .property<engine::Ref<engine::Rigidbody2D>>("RB", [](const Stone& s) { return s.RB; });

namespace {

constexpr double kLifeTime = 3;

// Damage of each stone by rock-fall level; 0 for a level the table does not list.
int damageFor(int level) {
    static constexpr int kByLevel[] = {50, 100, 150, 200, 300};
    return byLevel(kByLevel, level, 0);
}

}  // namespace

// Set up as the stone is made rather than at its first frame: it can touch an enemy in the
// physics step before that frame, and its 3 s count from its creation.
void Stone::init() {
    Anim = getComponent<SpellAnim>();
    RB = getComponent<engine::Rigidbody2D>();
    const GameManager* gm = GameManager::instance.get();
    damage = damageFor(gm ? gm->StoneFall : 0);
    startRoutine(DestroyTimer());
}

engine::Routine Stone::DestroyTimer() {
    co_await engine::seconds(kLifeTime);
    destroy(gameObject());
}

void Stone::contactBegin(engine::Collider2D& other) {
    engine::GameObject& go = other.gameObject();
    if (go.compareTag("Enemy")) {
        if (Anim) Anim->StoneHit();
        if (EnemyController* enemy = go.getComponent<EnemyController>()) {
            enemy->EnemyHit(damage);
            enemy->DefinateFlinch();
        }
        rest();
    } else if (go.compareTag("Bottom")) {
        if (Anim) Anim->StoneHit();
        rest();
    }
}

void Stone::rest() {
    if (RB) RB->freezeAll();
}

}  // namespace hillhold
