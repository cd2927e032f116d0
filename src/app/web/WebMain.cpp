// The game in a browser: content packed at /content, drawing through WebGL, pointer events from
// the page's canvas, the profile in local storage, one frame per animation frame (or per
// timeout under the Application's frame cap). The game waits while the page is hidden or in
// portrait; hiding the page saves the profile and tells the game its player looked away.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/FrameClock.hpp"
#include "app/ServicePresenter.hpp"
#include "app/WorldSetup.hpp"
#include "app/web/WebTestHooks.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/ClipPreparer.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/web/WebAudioBackend.hpp"
#include "platform/backend/web/WebCanvas.hpp"
#include "platform/backend/web/WebFrameLoop.hpp"
#include "platform/backend/web/WebPage.hpp"
#include "platform/backend/web/WebStoreBackend.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/LocalTestStore.hpp"
#include "platform/services/SettingsStore.hpp"

namespace {

constexpr const char* kContent = "/content";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kStorageKey = "hillhold.settings";
// The local test store's ledger, beside the settings: its transaction ids must go on from one
// visit to the next, or a new purchase would reuse an id the profile has already credited.
constexpr const char* kLedgerKey = "hillhold.purchases";
constexpr int kFixedStepLimit = 5;
constexpr double kMaxTestTimeScale = 16;
// Of each frame's time, what making the sounds may take (a song takes a few hundred slices).
constexpr auto kSoundSlice = std::chrono::milliseconds(3);

// Everything a running page holds; it lives until the game quits.
struct WebGame {
    engine::ContentLibrary content;
    engine::WebCanvas canvas;
    engine::World world;  // after the canvas: its drawing goes while the context is there
    engine::WebPage page{[this] { lookedAway(); }};
    engine::GlRenderBackend* gl = nullptr;
    // The sounds, made a slice at a time after each frame: the page has one thread.
    std::optional<engine::ClipPreparer> sounds;
    app::FrameClock clock;
    int frameCap = 0;
    double timeScale = 1;  // above 1 only on the test page
    bool waiting = false;
    bool firstFrameTold = false;

    // Saved now: a hidden page may be closed or killed without another frame.
    void lookedAway() {
        world.system<engine::Input>().queueFocusLost();
        world.system<engine::SettingsStore>().save();
    }
};

// One frame; false once the game has quit.
bool frame(WebGame& game) {
    if (!game.page.playable()) {  // hidden, or portrait: the page asks to turn the phone
        if (!game.waiting) game.world.system<engine::Input>().queueFocusLost();
        game.waiting = true;
        return true;
    }
    if (game.waiting) {
        game.waiting = false;
        game.clock = app::FrameClock{};  // the wait is no time in the game
    }
    if (game.canvas.fit()) {
        const engine::Vec2 pixels = game.canvas.pixelSize();
        game.gl->setDrawableSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }
    game.world.step(game.clock.tick() * game.timeScale);
    if (game.sounds) game.sounds->step(std::chrono::steady_clock::now() + kSoundSlice);
    if (!game.firstFrameTold) {  // the load time, for the player's console and the tests
        game.firstFrameTold = true;
        std::cout << "Hillhold: first frame at " << static_cast<long>(engine::WebPage::sinceStart())
                  << " ms" << std::endl;
    }
    game.canvas.showCursor(game.world.system<engine::Input>().cursorVisible());

    auto& application = game.world.system<engine::Application>();
    if (application.quitRequested()) return false;  // the loop lets go of the game: it saves
    if (const int fps = application.targetFrameRate(); fps != game.frameCap)
        engine::WebFrameLoop::setFrameCap(game.frameCap = fps);
    return true;
}

}  // namespace

int main() {
    std::unique_ptr<WebGame> game;
    try {
        game = std::make_unique<WebGame>();
        game->content.load(kContent);
    } catch (const engine::ContentError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    } catch (const std::runtime_error& e) {  // no WebGL
        std::cerr << e.what() << std::endl;
        return 1;
    }
    engine::World& world = game->world;
    app::setUpWorld(
        world, {kFixedStepLimit, [](const std::string& line) { std::cout << line << std::endl; }});
    if (engine::WebPage::isTestPage()) {
        game->timeScale = std::clamp(engine::WebPage::testTimeScale(), 1.0, kMaxTestTimeScale);
        // A sped-up frame holds more fixed steps: none of them is dropped.
        world.setFixedStepLimit(static_cast<int>(kFixedStepLimit * game->timeScale) + 1);
        web::hookTestQueries(world);
    }
    world.system<engine::SceneManager>().setContent(game->content);
    app::ServicePresenter::install(world);  // the test advert and store dialogue on screen
    world.system<engine::SettingsStore>().open(
        std::make_unique<engine::WebStoreBackend>(kStorageKey));
    engine::LocalTestStore::install(world).openLedger(
        std::make_unique<engine::WebStoreBackend>(kLedgerKey));
    try {
        app::useCatalogue(world, kContent);  // the coin packs' products
        game->gl = &world.system<engine::Renderer>().setBackend<engine::GlRenderBackend>(
            game->canvas.gl(), world,
            engine::GlRenderBackend::Options{
                kContent, kFont, [](const std::string& m) { std::cerr << m << std::endl; }});
        world.system<engine::SceneManager>().loadScene(app::firstScene(game->content));
    } catch (const std::exception& e) {  // a shader the browser refuses, a bad scene
        std::cerr << e.what() << std::endl;
        return 2;
    }
    world.system<engine::AudioMixer>().setBackend(std::make_unique<engine::WebAudioBackend>());
    game->sounds.emplace(game->content.assets().all<engine::AudioClip>(),
                         engine::ClipPreparer::Run::Stepping);
    const engine::Vec2 pixels = game->canvas.pixelSize();
    game->gl->setDrawableSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    game->canvas.routePointer(world.system<engine::Input>());
    std::shared_ptr<WebGame> running(std::move(game));
    engine::WebFrameLoop::run([running] { return frame(*running); });
    return 0;
}
