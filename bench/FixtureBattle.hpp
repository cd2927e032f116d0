#pragma once

// The fixture battle (tests/fixtures/battle) for benchmarks: its content read once through
// ContentLibrary, and mission 1 loaded after the menu scene (whose profile gives a new
// player's defaults) into a world set up as the console sets up its own, every system on its
// null backend. The mission's own waves are called off, so a bench places what it measures.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/WorldSetup.hpp"
#include "battle/GameplayController.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/scene/World.hpp"

namespace bench {

inline const engine::ContentLibrary& fixtureBattleContent() {
    static const std::unique_ptr<engine::ContentLibrary> content = [] {
        const char* dir = std::getenv("HILLHOLD_SOURCE_DIR");
        const std::filesystem::path root =
            dir ? std::filesystem::path(dir)
                : std::filesystem::path(__FILE__).parent_path().parent_path();
        auto c = std::make_unique<engine::ContentLibrary>();
        c->load((root / "tests" / "fixtures" / "battle").string());
        return c;
    }();
    return *content;
}

// Mission 1 begun in `world`, one frame of `dt` after each load, with no wave coming.
inline hillhold::GameplayController& loadFixtureMission(engine::World& world, double dt) {
    app::setUpWorld(world, {});
    auto& scenes = world.system<engine::SceneManager>();
    scenes.setContent(fixtureBattleContent());
    scenes.loadScene(1);
    world.step(dt);
    scenes.loadScene(2);
    world.step(dt);
    hillhold::GameplayController& battle = *hillhold::GameplayController::instance.get();
    battle.cancelInvoke("AddEnemies");
    return battle;
}

}  // namespace bench
