// Loading the game's own content (content/), in a world set up as the console sets up its own
// (every system on its null backend, so drawing is not in these figures):
// - what start-up reads (`ContentLibrary::load`: the manifest, art index, sprites, animator
//   graphs, clips and templates; no scene);
// - a mission loaded at once from the menu, its scene file read for the first time (the file,
//   its checks, the build, the menu's end and the mission's init), and again once read;
// - a scene loaded in the background (`loadSceneAsync`, as the level selection does: a mission
//   from the menu, the menu from a mission), its file read for the first time, every frame of
//   1/60 s timed until it has replaced the old scene: the longest (`longest_ms`), against the
//   old scene's own frame before the load (`before_ms`) and the new one's first (`first_ms`,
//   where its components begin).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/WorldSetup.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneLoad.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/scene/World.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMenu = 1;
constexpr int kMostFrames = 1000;  // a background load that takes longer has gone wrong

std::string gameContent() {
    const char* dir = std::getenv("HILLHOLD_SOURCE_DIR");
    const std::filesystem::path root =
        dir ? std::filesystem::path(dir)
            : std::filesystem::path(__FILE__).parent_path().parent_path();
    return (root / "content").string();
}

double secondsOf(auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The game showing a scene: content read, the scene loaded and one frame run.
struct Shown {
    explicit Shown(int build = kMenu) {
        content.load(gameContent());
        app::setUpWorld(world, {});
        scenes.setContent(content);
        scenes.loadScene(build);
        world.step(kFrame);
    }
    engine::ContentLibrary content;
    engine::World world;
    engine::SceneManager& scenes = world.system<engine::SceneManager>();
};

void BM_ReadContentAtStart(benchmark::State& state) {
    for (auto _ : state) {
        engine::ContentLibrary content;
        content.load(gameContent());
        benchmark::DoNotOptimize(content.loaded());
    }
}
BENCHMARK(BM_ReadContentAtStart)->Unit(benchmark::kMillisecond);

// Mission m is scene m + 1. The menu, read before, is not timed.
void BM_LoadMissionFirstTime(benchmark::State& state) {
    const int build = static_cast<int>(state.range(0)) + 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Shown>();
        state.ResumeTiming();
        game->scenes.loadScene(build);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
// A fixed count: each iteration sets up a game first, untimed, which costs far more than the load.
constexpr int kSetUpIterations = 30;

BENCHMARK(BM_LoadMissionFirstTime)
    ->Arg(1)
    ->Arg(6)
    ->Arg(125)
    ->Iterations(kSetUpIterations)
    ->Unit(benchmark::kMillisecond);

void BM_LoadMissionAgain(benchmark::State& state) {
    const int build = static_cast<int>(state.range(0)) + 1;
    Shown game;
    game.scenes.loadScene(build);
    for (auto _ : state) {
        state.PauseTiming();
        game.scenes.loadScene(kMenu);
        game.world.step(kFrame);
        state.ResumeTiming();
        game.scenes.loadScene(build);
    }
}
BENCHMARK(BM_LoadMissionAgain)->Arg(1)->Arg(125)->Unit(benchmark::kMillisecond);

// From scene range(0) to scene range(1). The time reported is the whole load, from the frame
// that starts it to the one at whose end the new scene replaces the old.
void BM_BackgroundLoad(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int build = static_cast<int>(state.range(1));
    double longest = 0, before = 0, first = 0;
    long frames = 0, loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Shown>(from);
        before = std::max(before, secondsOf([&] { game->world.step(kFrame); }));
        state.ResumeTiming();
        auto load = game->scenes.loadSceneAsync(build);
        for (int i = 0; i < kMostFrames && !load->isDone(); ++i) {
            longest = std::max(longest, secondsOf([&] { game->world.step(kFrame); }));
            ++frames;
        }
        if (!load->isDone()) state.SkipWithError("the background load did not finish");
        ++loads;
        state.PauseTiming();
        first = std::max(first, secondsOf([&] { game->world.step(kFrame); }));
        game.reset();
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = longest * 1e3;
    state.counters["before_ms"] = before * 1e3;
    state.counters["first_ms"] = first * 1e3;
    state.counters["frames"] = loads ? double(frames) / double(loads) : 0;
}
// Missions 1, 6 (the largest file) and 125 from the menu; the menu from mission 1.
BENCHMARK(BM_BackgroundLoad)
    ->Args({kMenu, 2})
    ->Args({kMenu, 7})
    ->Args({kMenu, 126})
    ->Args({2, kMenu})
    ->Iterations(kSetUpIterations)
    ->Unit(benchmark::kMillisecond);

}  // namespace
