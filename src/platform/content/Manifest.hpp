#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// content/manifest.json: what the content folder holds (docs/content-format.md).
struct Manifest {
    static constexpr const char* kFile = "manifest.json";

    struct Scene {
        int build = 0;
        std::string file;
    };
    std::vector<Scene> scenes;
    std::vector<std::string> sortingLayers;  // empty: the renderer's default
    std::vector<std::string> physicsLayers{"Default"};
    // Pairs of physics layers that never touch, each named in physicsLayers.
    std::vector<std::pair<std::string, std::string>> ignoreLayerPairs;
    std::vector<std::string> sprites, animators, clips;
    std::vector<std::string> templateFolders;
    // The folder of SVG art whose groups the build packs; empty: no packed art.
    std::string art;

    // Throws ContentError naming the key at fault.
    static Manifest read(const nlohmann::json& doc);
};

}  // namespace engine
