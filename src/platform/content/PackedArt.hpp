#pragma once

#include <string>

namespace engine {

class AssetLibrary;

// The art the build rasterised and packed from the content's SVG sources (docs/art.md): a
// folder of pages and sprites files, listed by its index.json.
namespace packedart {

// Where the packed art is: $HILLHOLD_ART_DIR when set; in the browser /art; else the `art`
// folder beside the running program or beside its folder (the build puts the game in
// build/PRESET and its tests in build/PRESET/tests). Empty when none is found.
std::string findDir();

// Reads every sprites file the index lists, their images named by their path in artDir.
// Natively also checks that every group folder of SVGs under contentDir/sourceFolder has its
// sprites file, so art added since the last build is reported, not silently missing.
// Throws ContentError naming the manifest's `art` key.
void load(const std::string& contentDir, const std::string& sourceFolder, const std::string& artDir,
          AssetLibrary& library);

}  // namespace packedart
}  // namespace engine
