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

// The game's content: the assets, templates and scenes that `manifest.json` names, all read
// and checked at start-up (every template and scene is built once into a scratch world and
// thrown away), so a fault surfaces before the first frame.
class ContentLibrary {
  public:
    ContentLibrary();
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads dir/manifest.json and everything it names. Throws ContentError on the first fault
    // and then keeps the content it had. A successful reload frees the previous assets, so
    // load a scene again after it.
    void load(const std::string& dir);
    // The same, with the packed art (when the manifest names `art`) from artDir rather than
    // where packedart::findDir() finds it.
    void load(const std::string& dir, const std::string& artDir);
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
    // The scene of that build number, read and checked. Throws ContentError for an unknown one.
    const Blueprint& scene(int build) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
