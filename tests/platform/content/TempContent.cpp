/*
 * Writes a set of file texts into a fresh temporary folder that is deleted along with the object,
 * and finds fixture folders in the source tree.
 */
#include "TempContent.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempContent::TempContent(const std::map<std::string, std::string>& files) {
    // mkdtemp replaces the six X in place, so it needs a writable string and leaves the real path
    // in it.
    std::string pattern = (fs::temp_directory_path() / "hillhold-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
    for (const auto& [file, text] : files) write(file, text);
}

TempContent::~TempContent() {
    // With an error_code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void TempContent::write(const std::string& file, const std::string& text) const {
    const fs::path path = fs::path(dir_) / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string contentFixture(const std::string& name) {
    // Without the variable the path starts at the working directory.
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return (fs::path(root ? root : ".") / "tests/fixtures/content" / name).string();
}
