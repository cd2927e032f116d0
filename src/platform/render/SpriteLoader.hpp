#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AssetLibrary;

// Reads a sprites file (names, images, rectangles, pivots) into the library.
// Throws ContentError naming the file and the sprite.
void loadSprites(const nlohmann::json& doc, const std::string& file, const std::string& contentDir,
                 AssetLibrary& library);

}  // namespace engine
