/*
 * Decodes PNG bytes into RGBA pixels and writes them out again through the two stb libraries,
 * whose function bodies are compiled here, so no other source may define the same implementation
 * macros.
 */
#include "platform/backend/gl/PngImage.hpp"

#include "platform/backend/gl/FileBytes.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

std::optional<PngImage> PngImage::load(const std::string& path, std::string& error) {
    return decodeFile(path, error, &PngImage::decode);
}

std::optional<PngImage> PngImage::decode(const uint8_t* bytes, size_t size, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb expand every channel layout to four, so the size below holds
    // whatever channels reports.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("not a PNG that can be read (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    // Copied out before stb's own buffer is freed.
    PngImage image{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return image;
}

bool PngImage::save(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
