#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/reflect/Registry.hpp"

namespace fs = std::filesystem;

namespace {

// Every `define<T>("Name")` under src/ (the game's, the engine's and the apps').
std::vector<std::string> definedNames() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    const fs::path src = fs::path(root ? root : ".") / "src";
    const std::regex define(R"(define<[A-Za-z0-9_:]+>\(\s*"([A-Za-z0-9_]+)\")");
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), define), end; it != end; ++it)
            names.push_back((*it)[1]);
    }
    return names;
}

// The layers are OBJECT libraries so that an object holding nothing but a registration is
// linked all the same; a layer turned into a plain static library would lose them silently.
TEST(RegistryLinkTest, EveryComponentDefinedInTheSourcesIsRegistered) {
    const std::vector<std::string> names = definedNames();
    ASSERT_GT(names.size(), 40u) << "the sources were not found";
    for (const std::string& name : names)
        EXPECT_NE(engine::Registry::instance().find(name), nullptr) << name << " is not registered";
}

}  // namespace
