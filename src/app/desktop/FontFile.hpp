#pragma once

#include <string>

namespace desktop {

// The content's own copy of the UI font, else the system's (fonts-dejavu-core).
std::string fontFile(const std::string& contentDir);

}  // namespace desktop
