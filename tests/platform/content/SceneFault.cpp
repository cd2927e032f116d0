/*
 * Loads a scene by build number in three ways, directly, by a request served at the frame's end
 * and in the background, and checks that each fails alike and spares the scene that was running.
 * The direct attempt decides: if it succeeds, nothing is returned and the other ways are not
 * tried. Otherwise its message is what the later two are compared with.
 */
#include "SceneFault.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/SceneManager.hpp"
#include "platform/debug/DebugLog.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

constexpr int kFramesForABackgroundLoad = 100;

// The scene running: its number and every root object, to see that a failed load spared it.
struct Running {
    explicit Running(World& world) : world(world), scene(world.activeScene()) {
        // Holds references, not pointers, so a root destroyed later can be detected.
        for (GameObject* root : world.roots()) roots.emplace_back(*root);
    }
    void expectUnchanged(const char* how) const {
        EXPECT_EQ(world.activeScene(), scene) << how;
        for (const Ref<GameObject>& root : roots) EXPECT_TRUE(root) << how << ": a root went";
    }
    World& world;
    int scene;
    std::vector<Ref<GameObject>> roots;
};

}  // namespace

std::optional<ContentError> sceneFault(World& world, int build) {
    auto& scenes = world.system<SceneManager>();
    const Running running(world);
    std::optional<ContentError> fault;
    try {
        scenes.loadScene(build);
    } catch (const ContentError& e) {
        fault = e;
    }
    if (!fault) return fault;
    running.expectUnchanged("at once");

    // Empties the log, so the single entry expected below can only come from this request.
    world.system<DebugLog>().take();
    scenes.requestLoad(build);
    world.step(0.02);
    const std::vector<std::string> told = world.system<DebugLog>().take();
    EXPECT_EQ(told.size(), 1u);
    if (!told.empty()) {
        const std::string said = "scene " + std::to_string(build) + " was not loaded: ";
        EXPECT_NE(told.front().find(said + fault->what()), std::string::npos) << told.front();
    }
    running.expectUnchanged("at the frame's end");

    auto load = scenes.loadSceneAsync(build);
    // The frame limit keeps a load that neither fails nor finishes from hanging the test.
    for (int i = 0; i < kFramesForABackgroundLoad && !load->failed() && !load->isDone(); ++i)
        world.step(0.02);
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->fault(), fault->what());
    world.system<DebugLog>().take();
    running.expectUnchanged("in the background");
    return fault;
}
