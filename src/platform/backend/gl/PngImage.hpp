#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, top row first, read from or written to a PNG file.
struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // None, with why, when the file is missing or is not a PNG that can be decoded.
    static std::optional<PngImage> load(const std::string& path, std::string& error);
    static std::optional<PngImage> decode(const uint8_t* bytes, size_t size, std::string& error);
    bool save(const std::string& path) const;
};

}  // namespace engine
