// A content folder whose scene (and, after a line "#template", one template) come from the
// input: read, checked, built and run for a few frames, as the game would at start.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "NullStream.hpp"
#include "app/console/ScriptConsole.hpp"
#include "platform/content/ContentError.hpp"

namespace {
std::string folder;

void write(const std::string& name, std::string_view bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/hillhold-fuzz-XXXXXX";
    folder = mkdtemp(pattern.data());
    std::string templates = folder + "/templates";
    ::mkdir(templates.c_str(), 0755);
    write("manifest.json",
          R"({"scenes": [{"build": 0, "file": "scene.json"}], "templates": "templates",)"
          R"( "sortingLayers": ["Default", "Front"], "physicsLayers": ["Default", "Enemy"]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n#template\n");
    write("scene.json", input.substr(0, cut));
    write("templates/T.json",
          cut == std::string_view::npos ? "{\"name\": \"T\"}" : input.substr(cut + 11));
    NullStream out;
    console::ScriptConsole console(out);
    try {
        console.loadContent(folder);
    } catch (const engine::ContentError&) {
        return 0;  // refused with a message: what bad content should get
    }
    if (console.runLine("load 0", 1)) console.runLine("frames 3", 2);
    return 0;
}
