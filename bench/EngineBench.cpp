// Frame cost, component lookup, scene loading and one settings save.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

namespace {

// Adds 90 degrees per second of frame time, 1.5 for a 1/60 s frame: work so small that a step's
// time is mostly the engine's own.
struct Spinner : engine::Component {
    float angle = 0;
    void tick() override { angle += static_cast<float>(world().time().deltaTime) * 90.0f; }
};
// Empty on purpose: it is only a type to look up, carried by one object in 10,000.
struct Needle : engine::Component {};

// Runs during static initialisation, before any benchmark, because the scene files written below
// name the type as "BenchSpinner" and set its "angle". The bool exists only to hold the call.
[[maybe_unused]] const bool kRegistered =
    engine::define<Spinner>("BenchSpinner").field("angle", &Spinner::angle);

void BM_FrameOfTickingComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("S" + std::to_string(i)).addComponent<Spinner>();
    world.step(1.0 / 60);  // begin
    for (auto _ : state) world.step(1.0 / 60);
    // The rate counts components times iterations, and inverting it gives time per component: a 50
    // us frame of 1,000 spinners shows as 50 ns.
    state.counters["seconds_per_component"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTickingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindFirstComponent(benchmark::State& state) {
    engine::World world;
    // 10,000 objects; the one Needle sits in the middle of the tree.
    for (int i = 0; i < 10000; ++i) {
        auto& go = world.createObject("O" + std::to_string(i));
        go.addComponent<Spinner>();
        if (i == 5000) go.addComponent<Needle>();
    }
    // One lookup goes untimed, so the loop measures repeated lookups only.
    world.findFirst<Needle>();
    for (auto _ : state) benchmark::DoNotOptimize(world.findFirst<Needle>());
}
BENCHMARK(BM_FindFirstComponent);

// A content folder with one scene of 2,000 objects, written once per run.
std::string writeSceneContent() {
    // The process id keeps runs going at the same time apart. Within a run each caller writes the
    // folder afresh and removes it when done.
    auto dir =
        std::filesystem::temp_directory_path() / ("hillhold-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // This temporary stream closes at the end of the statement, and `scene` closes on return, so
    // both files are complete before a caller reads them.
    std::ofstream(dir / "manifest.json")
        << R"({"scenes": [{"build": 0, "file": "scenes/Big.json"}]})";
    std::ofstream scene(dir / "scenes" / "Big.json");
    scene << R"({"objects": [)";
    for (int i = 0; i < 2000; ++i) {
        if (i) scene << ",";
        // Lays the objects out in rows of 80: number 165 lands at x 5, y 2, and the last, 1999, at
        // x 79, y 24.
        scene << R"({"name": "Unit)" << i << R"(", "transform": {"position": [)" << i % 80 << ", "
              << i / 80 << R"(]}, "components": [{"type": "BenchSpinner", "angle": )" << i << "}]}";
    }
    scene << "]}";
    return dir.string();
}

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    const std::string dir = writeSceneContent();
    // Declared before the world, so it is destroyed after the world whose scene manager was given
    // it.
    engine::ContentLibrary content;
    content.load(dir);
    engine::World world;
    auto& scenes = world.system<engine::SceneManager>();
    scenes.setContent(content);
    for (auto _ : state) {
        scenes.loadScene(0);
        benchmark::DoNotOptimize(world.objectCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

// Reading the same content from disk: parsing with its checks (keys given once, nesting,
// numbers in range) and reading every field, as the scene's first load does before it builds.
void BM_ReadContentOf2000Objects(benchmark::State& state) {
    const std::string dir = writeSceneContent();
    for (auto _ : state) {
        // A new library each time, so that no iteration finds the scene already read by the one
        // before.
        engine::ContentLibrary content;
        content.load(dir);
        benchmark::DoNotOptimize(&content.scene(0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadContentOf2000Objects)->Unit(benchmark::kMillisecond);

void BM_SettingsStoreSave(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() /
               ("hillhold-bench-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::World world;
    auto& store = world.system<engine::SettingsStore>();
    store.open((dir / "settings").string());
    // About the size of a player profile.
    for (int i = 0; i < 40; ++i) store.setInt("Key" + std::to_string(i), i * 1000);
    int n = 0;
    for (auto _ : state) {
        // The value differs from the last one saved, so every save has a change to write.
        store.setInt("Key0", ++n);
        if (!store.save()) state.SkipWithError("save failed");
    }
    // Closed while the folder still exists, and only then is the folder removed.
    store.close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsStoreSave)->Unit(benchmark::kMicrosecond);

}  // namespace
