// What the game's own sounds cost to make: each clips file of content/audio read and every clip
// in it rendered, as the first play of each would (songs are made on first play).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipLoader.hpp"
#include "platform/content/AssetLibrary.hpp"

namespace {

std::string contentDir() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content";
}

void BM_MakeClips(benchmark::State& state, const char* file) {
    const std::string dir = contentDir();
    std::ifstream in(dir + "/" + file);
    if (!in) {
        state.SkipWithError("no content/ here: set HILLHOLD_SOURCE_DIR to the source folder");
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(in);
    size_t samples = 0;
    for (auto _ : state) {
        engine::AssetLibrary library;
        engine::loadClips(doc, file, dir, library);
        samples = 0;
        for (const engine::AudioClip* c : library.all<engine::AudioClip>())
            samples += c->samples().size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK_CAPTURE(BM_MakeClips, ui, "audio/ui.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClips, combat, "audio/combat.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClips, events, "audio/events.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClips, music, "audio/music.json")->Unit(benchmark::kMillisecond);

}  // namespace
