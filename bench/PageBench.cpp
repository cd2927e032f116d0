// What reading the packed art's pages costs, as the GL backend reads one the first time a scene
// draws from it: the run images the art build writes, against the same pages as PNG (written
// once by stb, as the build wrote them before, and read with stb_image). The file read and the
// decode, not the upload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/gl/PngImage.hpp"
#include "platform/backend/gl/RunImage.hpp"
#include "platform/content/PackedArt.hpp"

namespace fs = std::filesystem;

namespace {

// The build's pages of one scale, in name order.
std::vector<std::string> pages(int scale) {
    std::vector<std::string> out;
    const std::string dir = engine::packedart::findDir();
    if (dir.empty()) return out;
    const std::string end = "@" + std::to_string(scale) + "x.rli";
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().ends_with(end)) out.push_back(f.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Times reading every file with `load`, all of them an iteration.
template <class Load>
void timeReads(benchmark::State& state, const std::vector<std::string>& files, Load load) {
    size_t bytes = 0;
    for (const auto& f : files) bytes += fs::file_size(f);
    for (auto _ : state) {
        for (const auto& f : files) {
            std::string error;
            auto image = load(f, error);
            if (!image) return state.SkipWithError((f + ": " + error).c_str());
            benchmark::DoNotOptimize(image->rgba.data());
        }
    }
    state.counters["pages"] = static_cast<double>(files.size());
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadRunPages(benchmark::State& state) {
    const auto files = pages(static_cast<int>(state.range(0)));
    if (files.empty()) return state.SkipWithError("no packed art beside the program");
    timeReads(state, files, &engine::RunImage::load);
}
BENCHMARK(BM_ReadRunPages)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ReadPngPages(benchmark::State& state) {
    const auto files = pages(static_cast<int>(state.range(0)));
    if (files.empty()) return state.SkipWithError("no packed art beside the program");
    const fs::path dir = fs::temp_directory_path() / "hillhold-page-bench";
    fs::create_directories(dir);
    std::vector<std::string> pngs;
    for (const auto& f : files) {
        std::string error;
        auto image = engine::RunImage::load(f, error);
        if (!image) return state.SkipWithError((f + ": " + error).c_str());
        pngs.push_back((dir / (fs::path(f).stem().string() + ".png")).string());
        engine::PngImage{image->width, image->height, std::move(image->rgba)}.save(pngs.back());
    }
    timeReads(state, pngs, &engine::PngImage::load);
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadPngPages)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
