#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AssetLibrary;

// Reads a sprites file (names, images, rectangles, pivots) into the library. Images are
// relative to contentDir and kept so; with joinDir they are kept as contentDir/IMAGE (packed
// art, which lives outside the content folder).
// Throws ContentError naming the file and the sprite.
void loadSprites(const nlohmann::json& doc, const std::string& file, const std::string& contentDir,
                 AssetLibrary& library, bool joinDir);
inline void loadSprites(const nlohmann::json& doc, const std::string& file,
                        const std::string& contentDir, AssetLibrary& library) {
    loadSprites(doc, file, contentDir, library, false);
}

}  // namespace engine
