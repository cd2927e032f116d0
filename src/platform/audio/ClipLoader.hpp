#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AssetLibrary;

// Reads an audio clips file (name, length, synthesis recipe or sample file) into the
// library. Throws ContentError naming the file and the clip.
void loadClips(const nlohmann::json& doc, const std::string& file, const std::string& contentDir,
               AssetLibrary& library);

}  // namespace engine
