#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded WAV file, mixed down to mono floats.
struct WavData {
    int sampleRate = 0;
    std::vector<float> samples;
};

// Reads RIFF WAVE with PCM 8, 16, 24 or 32-bit or 32-bit float samples and any channel
// count. False with `why` when the bytes are not such a file.
bool readWav(std::string_view bytes, WavData& out, std::string& why);

}  // namespace engine
