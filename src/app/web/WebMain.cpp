// The game in a browser: content packed at /content, drawing through WebGL, pointer events from
// the page's canvas, settings in local storage, one frame per animation frame (or per timeout
// under the Application's frame cap).
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/FrameClock.hpp"
#include "app/ServicePresenter.hpp"
#include "app/WorldSetup.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/web/WebAudioBackend.hpp"
#include "platform/backend/web/WebCanvas.hpp"
#include "platform/backend/web/WebFrameLoop.hpp"
#include "platform/backend/web/WebStoreBackend.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/SettingsStore.hpp"

namespace {

constexpr const char* kContent = "/content";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kStorageKey = "hillhold.settings";

// Everything a running page holds; it lives until the game quits.
struct WebGame {
    engine::ContentLibrary content;
    engine::WebCanvas canvas;
    engine::World world;  // after the canvas: its drawing goes while the context is there
    engine::GlRenderBackend* gl = nullptr;
    app::FrameClock clock;
    int frameCap = 0;
};

// One frame; false once the game has quit.
bool frame(WebGame& game) {
    if (game.canvas.fit()) {
        const engine::Vec2 pixels = game.canvas.pixelSize();
        game.gl->setDrawableSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }
    game.world.step(game.clock.tick());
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
    app::setUpWorld(world, {5, [](const std::string& line) { std::cout << line << std::endl; }});
    world.system<engine::SceneManager>().setContent(game->content);
    app::ServicePresenter::install(world);  // the test advert and store dialogue on screen
    world.system<engine::SettingsStore>().open(
        std::make_unique<engine::WebStoreBackend>(kStorageKey));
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
    const engine::Vec2 pixels = game->canvas.pixelSize();
    game->gl->setDrawableSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    game->canvas.routePointer(world.system<engine::Input>());
    std::shared_ptr<WebGame> running(std::move(game));
    engine::WebFrameLoop::run([running] { return frame(*running); });
    return 0;
}
