// One frame of a crowded battle drawn through the real GL backend: bench/crowded-battle.hhs
// played by the script console on the game's content, then the frame drawn again and again
// into an offscreen GL context on SDL's offscreen driver (Mesa's EGL, software GL here), each
// time waiting until the GPU has finished it. Arguments: the textures one draw call may sample
// (8, the batcher's most; 1, a page a call) and the drawable's height (16:9). Counters:
// `draw_calls` of the frame, `goblins` alive.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/console/ScriptConsole.hpp"
#include "app/desktop/FontFile.hpp"
#include "battle/GameplayStats.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/sdl/SdlGlWindow.hpp"
#include "platform/backend/sdl/SdlVideoOn.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"

namespace {

std::string root() {
    const char* dir = std::getenv("HILLHOLD_SOURCE_DIR");
    return dir ? dir : ".";
}

// The battle as the script leaves it, played once for every benchmark.
console::ScriptConsole& battle() {
    static std::ostringstream log;
    static const std::unique_ptr<console::ScriptConsole> c = [] {
        auto made = std::make_unique<console::ScriptConsole>(log);
        made->loadContent(root() + "/content");
        std::ifstream script(root() + "/bench/crowded-battle.hhs");
        if (!script || made->run(script) != console::ScriptConsole::kPassed)
            std::cerr << "bench/crowded-battle.hhs did not run:\n" << log.str();
        return made;
    }();
    return *c;
}

void crowdedFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1)), width = height * 16 / 9;
    engine::World& world = battle().world();
    engine::SdlVideoOn video("offscreen");
    if (!video.ok()) {
        state.SkipWithError(("no offscreen video: " + video.error()).c_str());
        return;
    }
    try {
        engine::SdlGlWindow window("Hillhold bench", width, height);
        const std::string content = root() + "/content";
        engine::GlRenderBackend gl(
            window.gl(), world,
            {content, desktop::fontFile(content),
             [](const std::string& problem) { std::cerr << problem << "\n"; }, units});
        gl.setDrawableSize(width, height);
        const auto items = world.system<engine::Renderer>().drawList(false);
        const engine::Camera* camera = engine::Camera::main(world);
        gl.draw(items, camera);  // the pages go up once
        gl.finish();
        for (auto _ : state) {
            gl.draw(items, camera);
            gl.finish();
        }
        state.counters["draw_calls"] = gl.drawCalls();
        state.counters["units"] = gl.textureUnits();
        const auto* stats = hillhold::GameplayStats::Instance();
        state.counters["goblins"] = stats ? stats->EnemyNumber : -1;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

BENCHMARK(crowdedFrame)
    ->ArgsProduct({{8, 2, 1}, {1080, 720}})
    ->ArgNames({"units", "height"})
    ->Unit(benchmark::kMillisecond);
