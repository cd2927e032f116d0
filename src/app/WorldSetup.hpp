#pragma once

#include <functional>
#include <string>

namespace engine {
class ContentLibrary;
class World;
}  // namespace engine

namespace app {

// How a program runs its world: the console steps every fixed step of a scripted run, a window
// drops a slow frame's backlog past a few steps.
struct WorldOptions {
    int fixedStepLimit = 0;  // 0: every fixed step runs
    // Where DebugLog lines go; none keeps them in the log until taken.
    std::function<void(const std::string&)> log;
};

// Every system a game frame uses, on null backends (the app swaps in its window's), so the
// console, the desktop window and the browser run the same frame. Settings store problems are
// reported on stderr.
void setUpWorld(engine::World& world, const WorldOptions& options);

// The player's data in a folder: the settings file and the local store's ledger of purchases
// beside it (so a purchase completed and not yet credited outlives a crash). Made if missing.
void openPlayerData(engine::World& world, const std::string& dataDir);
// The store catalogue of a content folder (its products.json) for the local store.
void useCatalogue(engine::World& world, const std::string& contentDir);

// The scene a window starts with: 0 when the content has it, else its lowest build number.
int firstScene(const engine::ContentLibrary& content);

}  // namespace app
