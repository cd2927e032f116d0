/*
 * Gives troops and enemies the battle, profile and sound objects, a counter update and their
 * movement. Each lookup may yield null, so callers test the result. A unit first steps towards a
 * point, which flattens its depth to 0, and then has its depth set from its height.
 */
#include "units/FieldUnit.hpp"

#include <algorithm>
#include <limits>

#include "battle/GameplayController.hpp"
#include "battle/GameplayStats.hpp"
#include "core/Coins.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/World.hpp"
#include "sound/AudioManager.hpp"
#include "units/NearestUnit.hpp"

namespace hillhold::units {

GameplayController* battle() {
    return GameplayController::instance.get();
}

GameManager* profile() {
    return GameManager::instance.get();
}

AudioManager* sound() {
    return AudioManager::instance.get();
}

// 3,000,000,000, for example, comes back as 2,147,483,647 instead of wrapping.
int clampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void count(int GameplayStats::*counter, int by) {
    if (GameplayStats* stats = GameplayStats::Instance()) {
        stats->*counter = countUp(stats->*counter, by);
        stats->UpdateText();
    }
}

// Without a profile the corpses stay.
bool corpsesDespawn() {
    const GameManager* gm = profile();
    return gm && gm->Despawn == 1;
}

void keepDepthByHeight(engine::Component& unit) {
    engine::Vec3 p = unit.transform().position();
    p.z = p.y;
    unit.transform().setPosition(p);
}

void stepTowards(engine::Component& unit, float speed, engine::Vec3 point) {
    const engine::Vec2 from = unit.transform().position().xy();
    const engine::Vec2 delta = point.xy() - from;
    const float dist = delta.length();
    const float step = speed * static_cast<float>(unit.world().time().deltaTime);
    engine::Vec2 to;
    // Speed 2 over 0.02 s gives a step of 0.04, so a point 0.03 away is reached exactly. The zero
    // test also keeps the division below from dividing by zero.
    if (dist == 0 || (step >= 0 && dist <= step))
        to = point.xy();
    else
        to = from + delta * (step / dist);
    unit.transform().setPosition(engine::Vec3(to.x, to.y, 0));
    unitMoved(unit);
}

}  // namespace hillhold::units
