#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/AssetLibrary.hpp"

namespace engine {

struct Blueprint;
class Physics2D;
class Template;

// The game's content: the assets, templates and scenes that `manifest.json` names. Loading
// reads and checks the manifest, every asset and every template (each built once into a
// scratch world and thrown away), so what any scene or game code may use is sound before the
// first frame. A scene is read the first time it is asked for, and checked in full when it is
// built: a start pays only for the scenes it shows. kEverything reads and builds every scene
// at load as well (`hillhold check`).
class ContentLibrary {
  public:
    enum class Checking { kScenesWhenUsed, kEverything };

    ContentLibrary();
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads dir/manifest.json and everything it names but the scenes (all of it with
    // kEverything). Throws ContentError on the first fault and then keeps the content it had.
    // A successful reload frees the previous assets, so load a scene again after it.
    void load(const std::string& dir, Checking checking = Checking::kScenesWhenUsed);
    // The same, with the packed art (when the manifest names `art`) from artDir rather than
    // where packedart::findDir() finds it.
    void load(const std::string& dir, const std::string& artDir,
              Checking checking = Checking::kScenesWhenUsed);
    bool loaded() const;
    const std::string& directory() const;

    const AssetLibrary& assets() const;
    // A template by name (its "name", or its file stem), or null.
    const Template* findTemplate(std::string_view name) const;
    std::vector<std::string> templateNames() const;
    // Sorting layers from back to front, as the manifest lists them.
    const std::vector<std::string>& sortingLayers() const;
    // Physics layers as the manifest lists them, and the pairs of them that never touch.
    const std::vector<std::string>& physicsLayers() const;
    const std::vector<std::pair<std::string, std::string>>& ignoredLayerPairs() const;
    // Gives physics the manifest's layers and pairs, replacing what it had.
    void applyPhysicsLayers(Physics2D& physics) const;

    // Build numbers of the scenes, ascending.
    std::vector<int> sceneBuilds() const;
    bool hasScene(int build) const;
    // Throws ContentError for a build number the manifest does not list.
    void requireScene(int build) const;
    // The scene of that build number, read from its file the first time (and kept). Throws
    // ContentError for an unknown build or a fault in the file, keeping nothing of it.
    const Blueprint& scene(int build) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
