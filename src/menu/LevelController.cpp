#include "menu/LevelController.hpp"

#include <algorithm>

#include "core/GameManager.hpp"
#include "menu/MenuUi.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

using L = LevelController;

[[maybe_unused]] static const bool kRegistered = engine::define<L>("LevelController")
                                                     .field("Lock", &L::Lock)
                                                     .field("currentLevel", &L::currentLevel)
                                                     .field("LoadingScene", &L::LoadingScene)
                                                     .field("slider", &L::slider)
                                                     .field("BGImg", &L::BGImg)
                                                     .op("LoadMainMenu", &L::LoadMainMenu)
                                                     .op("LoadNextMission", &L::LoadNextMission)
                                                     .op("LevelSelection", &L::LevelSelection);

namespace {

constexpr int kMenuScene = 1;
constexpr int kStoryScene = 127;
// The background loader reports 0.9 once the scene is built; that is a full bar.
constexpr float kBuiltProgress = 0.9f;

int completed() {
    const GameManager* gm = GameManager::instance.get();
    return gm ? gm->LevelCompleted : 0;
}

}  // namespace

void LevelController::begin() {
    if (completed() >= currentLevel) menu::setActive(Lock, false);
}

void LevelController::LoadMainMenu(int) {
    startLoad(completed() != 0 ? kMenuScene : kStoryScene);
}

void LevelController::LoadNextMission() {
    // Mission m is scene m + 1; after the last one (125) that is the story's ending, 127.
    startLoad(completed() + 2);
}

void LevelController::LevelSelection(int CurrentLevel) {
    if (completed() < CurrentLevel) return;
    menu::clickSound();
    startLoad(CurrentLevel);
}

void LevelController::startLoad(int scene) {
    startRoutine(LoadAsync(scene));
}

// A later load replaces an earlier one still running (the scene manager cancels it), so one
// whole scene, the last asked for, replaces this one.
engine::Routine LevelController::LoadAsync(int CurrentLevel) {
    auto* scenes = world().findSystem<engine::SceneManager>();
    // A build number the content lacks loads nothing.
    if (!scenes || !scenes->content() || !scenes->content()->hasScene(CurrentLevel)) co_return;
    const std::shared_ptr<const engine::SceneLoad> load = scenes->loadSceneAsync(CurrentLevel);
    menu::setActive(LoadingScene, true);
    menu::setActive(BGImg, true);
    while (!load->isDone() && !load->cancelled()) {
        if (slider) slider->value = std::clamp(load->progress() / kBuiltProgress, 0.0f, 1.0f);
        co_await engine::nextFrame();
    }
}

}  // namespace hillhold
