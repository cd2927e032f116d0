#include "hud/TimeStopper.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<TimeStopper>("TimeStopper")
        .field("ONlyOnceRetard", &TimeStopper::ONlyOnceRetard)
        .field("Tutorial", &TimeStopper::Tutorial)
        .op("PlayTime", &TimeStopper::PlayTime);

namespace {
constexpr double kDelay = 1;       // seconds of play before the freeze
constexpr double kAfterglow = 10;  // seconds of play after it before the scale is set again
}  // namespace

void TimeStopper::begin() {
    if (const GameManager* gm = GameManager::instance.get(); gm && gm->HardMode == 1) {
        if (Tutorial) Tutorial->setActive(false);
        return;
    }
    startRoutine(WaitTime());
}

void TimeStopper::PlayTime() {
    world().time().timeScale = 1;
}

engine::Routine TimeStopper::WaitTime() {
    if (ONlyOnceRetard != 0) co_return;
    ONlyOnceRetard = 1;
    co_await engine::seconds(kDelay);
    if (ONlyOnceRetard != 1) co_return;
    // A page the player already closed cannot unfreeze the game: no page, no freeze.
    if (Tutorial && !Tutorial->activeInHierarchy()) co_return;
    world().time().timeScale = 0;
    // Game time stands still until the player continues (or the pause menu resumes).
    co_await engine::seconds(kAfterglow);
    // Something that froze the game in this very frame (the pause button, a defeat) wins.
    if (world().time().timeScale != 0) world().time().timeScale = 1;
}

}  // namespace hillhold
