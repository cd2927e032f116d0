/*
 * Prepares a world to run the game, then ties its settings, purchases and catalogue to folders on
 * disk. setUpWorld comes first, because it sets the reporter that the settings store should have
 * by the time openPlayerData opens its file. openPlayerData and useCatalogue then work on that
 * same world, while firstScene only reads the content.
 */
#include "app/WorldSetup.hpp"

#include <filesystem>
#include <iostream>

#include "platform/audio/AudioMixer.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/debug/DebugLog.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/Catalogue.hpp"
#include "platform/services/LocalTestAds.hpp"
#include "platform/services/LocalTestStore.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/ui/UIEvents.hpp"

namespace app {

void setUpWorld(engine::World& world, const WorldOptions& options) {
    world.setFixedStepLimit(options.fixedStepLimit);
    world.system<engine::Input>();
    world.system<engine::UIEvents>();
    world.system<engine::Physics2D>();
    world.system<engine::SortingLayers>();
    world.system<engine::SceneManager>();
    world.system<engine::Renderer>().setBackend<engine::NullRenderBackend>(false);
    world.system<engine::AudioMixer>();
    world.system<engine::Application>();
    engine::LocalTestAds::install(world);
    engine::LocalTestStore::install(world);
    world.system<engine::SettingsStore>().setReporter(
        [](const std::string& problem) { std::cerr << "settings: " << problem << "\n"; });
    // An empty function is not passed on, so without a sink the log is left as it is.
    if (options.log) world.system<engine::DebugLog>().setSink(options.log);
}

void openPlayerData(engine::World& world, const std::string& dataDir) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(dataDir, ignored);
    world.system<engine::SettingsStore>().open(engine::SettingsStore::pathIn(dataDir));
    engine::LocalTestStore::install(world).openLedger(
        engine::LocalTestStore::ledgerPathIn(dataDir));
}

void useCatalogue(engine::World& world, const std::string& contentDir) {
    engine::LocalTestStore::install(world).setCatalogue(engine::readCatalogue(contentDir));
}

int firstScene(const engine::ContentLibrary& content) {
    if (content.hasScene(0)) return 0;
    // Takes the front of the list, so "lowest" rests on sceneBuilds() being in ascending order:
    // builds 2 and 5 give 2. Content without scenes also gives 0, so the result alone does not
    // prove that scene 0 exists.
    const auto builds = content.sceneBuilds();
    return builds.empty() ? 0 : builds.front();
}

}  // namespace app
