#include "app/desktop/DesktopApp.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/FrameClock.hpp"
#include "app/ServicePresenter.hpp"
#include "app/WorldSetup.hpp"
#include "app/desktop/FontFile.hpp"
#include "app/replay/SessionRecorder.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/ClipPreparer.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/backend/sdl/SdlAudioBackend.hpp"
#include "platform/backend/sdl/SdlEvents.hpp"
#include "platform/backend/sdl/SdlGlWindow.hpp"
#include "platform/backend/sdl/SdlVideo.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/SettingsStore.hpp"

namespace desktop {

namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 720;
// The most frames a second the loop draws with no cap of the game's, so that a display that
// does not wait for its refresh is not drawn as fast as the machine can.
constexpr int kUncappedFrameRate = 60;

// The settings and the purchase ledger in the player's folder.
void openStore(engine::World& world, std::string dataDir) {
    if (dataDir.empty()) dataDir = engine::SettingsStore::defaultDataDir();
    if (dataDir.empty()) return;  // no home folder: the settings live for this run only
    app::openPlayerData(world, dataDir);
}

// The replay's file: the one asked for, else in the data folder (none without one).
std::string replayPath(const DesktopOptions& options) {
    if (!options.replay.empty()) return options.replay;
    const std::string dir =
        options.dataDir.empty() ? engine::SettingsStore::defaultDataDir() : options.dataDir;
    return dir.empty() ? "" : (std::filesystem::path(dir) / "last-session.hhr").string();
}

}  // namespace

DesktopApp::Status DesktopApp::run(std::ostream& out, std::ostream& err) {
#if defined(__GLIBC__)
    // One heap for every thread: glibc otherwise gives the page decoders, the audio and the
    // GL driver's threads heaps of their own, and what each frees stays with it (about 30 MB
    // at a battle's peak, for no frame time measured; docs/performance.md, "Memory").
    mallopt(M_ARENA_MAX, 1);
#endif
    engine::ContentLibrary content;
    try {
        content.load(options_.contentDir);
    } catch (const engine::ContentError& e) {
        err << e.what() << "\n";
        return kContentError;
    }

    engine::SdlVideo video;
    if (!video.ok()) {
        err << "cannot open a window: " << video.problem() << "\n";
        return kNoWindow;
    }
    std::unique_ptr<engine::SdlGlWindow> window;
    try {
        window = std::make_unique<engine::SdlGlWindow>("Hillhold", kWindowWidth, kWindowHeight);
    } catch (const std::runtime_error& e) {
        err << "cannot open a window: " << e.what() << "\n";
        return kNoWindow;
    }

    // After the window, so that it goes first: its drawing needs the GL context.
    engine::World world(options_.seed);
    app::setUpWorld(world, {5, [&out](const std::string& line) { out << line << "\n"; }});
    world.system<engine::SceneManager>().setContent(content);
    openStore(world, options_.dataDir);
    app::ServicePresenter::install(world);  // the test advert and store dialogue on screen
    try {
        app::useCatalogue(world, options_.contentDir);  // the coin packs' products
    } catch (const engine::ContentError& e) {
        err << e.what() << "\n";
        return kContentError;
    }

    auto report = [&err](const std::string& problem) { err << problem << "\n"; };
    engine::GlRenderBackend* gl = nullptr;
    try {
        gl = &world.system<engine::Renderer>().setBackend<engine::GlRenderBackend>(
            window->gl(), world,
            engine::GlRenderBackend::Options{options_.contentDir, fontFile(options_.contentDir),
                                             report});
    } catch (const std::runtime_error& e) {
        err << "cannot draw: " << e.what() << "\n";
        return kFailed;
    }
    auto audio = std::make_unique<engine::SdlAudioBackend>();
    const bool audible = audio->problem().empty();
    if (!audible) err << "audio: " << audio->problem() << "; playing silently\n";
    world.system<engine::AudioMixer>().setBackend(std::move(audio));
    // The sounds are made beside the game, not in the frame that first plays each.
    std::optional<engine::ClipPreparer> sounds;
    if (audible) sounds.emplace(content.assets().all<engine::AudioClip>());

    // Everything from here on goes into the session's replay.
    replay::SessionRecorder recorder(world, options_.seed, options_.contentDir);
    const std::string replayFile = replayPath(options_);
    auto saveReplay = [&] {
        std::string problem;
        if (!replayFile.empty() && !recorder.save(replayFile, problem)) err << problem << "\n";
    };
    try {
        const int first = app::firstScene(content);
        recorder.line("presenter on");  // its clicks on the test panels replay as made
        recorder.line("load " + std::to_string(first));
        world.system<engine::SceneManager>().loadScene(first);
    } catch (const engine::ContentError& e) {
        err << e.what() << "\n";
        return kContentError;
    }

    auto& input = world.system<engine::Input>();
    auto& application = world.system<engine::Application>();
    engine::SdlEvents events;
    engine::Letterbox box;
    auto resized = [&] {
        const engine::Vec2 pixels = window->drawableSize();
        gl->setDrawableSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        box = engine::Letterbox::fit(window->size());
    };
    resized();

    app::FrameClock clock;
    int swapInterval = -1;
    bool cursorShown = true;
    for (long long frame = 1;; ++frame) {
        const engine::WindowEvents happened = events.poll(input, box, window->size());
        if (happened.closed) break;
        if (happened.fullscreen) window->toggleFullscreen();
        if (happened.resized) resized();
        if (happened.saveReplay) saveReplay();

        const double dt = clock.tick();
        recorder.frame(dt);
        world.step(dt);
        const bool last = frame == options_.frames || application.quitRequested();
        if (last && !options_.screenshot.empty()) {
            engine::PngImage shot;
            shot.rgba = gl->readPixels(shot.width, shot.height);
            if (!shot.save(options_.screenshot))
                err << "cannot write the screenshot " << options_.screenshot << "\n";
        }
        window->swap();
        if (input.cursorVisible() != cursorShown) {
            cursorShown = input.cursorVisible();
            window->showCursor(cursorShown);
        }
        if (last) break;

        // A cap paces the loop itself; without one the display's refresh does, and the clock
        // waits as well where the swap does not (no vsync: a virtual display, some drivers).
        const int fps = application.targetFrameRate();
        if (const int interval = fps > 0 ? 0 : 1; interval != swapInterval)
            window->setSwapInterval(swapInterval = interval);
        clock.waitForNextFrame(fps > 0 ? fps : kUncappedFrameRate);
    }
    saveReplay();
    world.system<engine::SettingsStore>().close();
    // Drawing objects go while the context is still there.
    world.system<engine::Renderer>().setBackend(nullptr);
    return kClosed;
}

}  // namespace desktop
