/*
 * Looks for a regular file under the content folder first; the system path is returned unchecked,
 * so opening it may still fail.
 */
#include "app/desktop/FontFile.hpp"

#include <filesystem>

namespace desktop {

std::string fontFile(const std::string& contentDir) {
    const std::filesystem::path own =
        std::filesystem::path(contentDir) / "fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(own)) return own.string();
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace desktop
