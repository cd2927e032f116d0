#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AssetLibrary;

// All clips of the content together hold at most this many samples (about 12 minutes at
// 22050 Hz, 64 MB of floats): the game's effects and songs fit many times over, and content
// that asks for more is refused before anything is made.
constexpr size_t kAudioBudgetFrames = 16'000'000;
constexpr int kAudioBudgetRate = 22050;  // for saying the budget in seconds

// Reads an audio clips file (name, then a synthesis recipe, a song file or a WAV file) into
// the library. Throws ContentError naming the file and the clip.
void loadClips(const nlohmann::json& doc, const std::string& file, const std::string& contentDir,
               AssetLibrary& library);

}  // namespace engine
