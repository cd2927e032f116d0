#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AssetLibrary;

// Reads one animator graph file (states, clips of sprite frames, transitions on parameters,
// events) into the library. Sprites must be loaded first. Throws ContentError.
void loadAnimator(const nlohmann::json& doc, const std::string& file, AssetLibrary& library);

}  // namespace engine
