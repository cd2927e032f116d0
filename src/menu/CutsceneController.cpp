/*
 * Moves from the current scene to another, at once for scene 1 and otherwise through a routine
 * that credits the battle's payout before it asks for the load.
 */
#include "menu/CutsceneController.hpp"

#include "battle/GameplayController.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<CutsceneController>("CutsceneController")
        .op("LoadScene", &CutsceneController::LoadScene);

namespace {

void load(engine::World& world, int scene) {
    auto* scenes = world.findSystem<engine::SceneManager>();
    // A build number the content lacks requests nothing, so the current scene stays.
    if (!scenes || !scenes->content() || !scenes->content()->hasScene(scene)) return;
    scenes->requestLoad(scene);
}

}  // namespace

void CutsceneController::LoadScene(int Scene) {
    if (Scene == 1) {
        load(world(), 1);
        return;
    }
    startRoutine(SaveBeforeLeave(Scene));
}

engine::Routine CutsceneController::SaveBeforeLeave(int Scene) {
    // A story scene reached without a battle has no payout to credit; it still moves on.
    if (GameplayController::instance) GameplayController::instance->AddMoney();
    // The load is requested only at the frame's end, after AddMoney has run.
    co_await engine::endOfFrame();
    load(world(), Scene);
}

}  // namespace hillhold
