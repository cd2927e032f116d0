/*
 * Finds the folder of packed art and loads the sprites files listed in its index into the asset
 * library. The index is checked first, then, in native builds, the source folders are compared
 * with it, and only then are sprites loaded, so an unpacked group is reported before the library
 * is changed.
 */
#include "platform/content/PackedArt.hpp"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/content/Manifest.hpp"
#include "platform/render/SpriteLoader.hpp"

namespace engine::packedart {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndex = "index.json";

[[noreturn]] void fail(const std::string& why) {
    throw ContentError(Manifest::kFile, "", "art", why);
}

// The error code is dropped on purpose: a folder that is missing or cannot be examined simply
// counts as having no index.
bool hasIndex(const fs::path& dir) {
    std::error_code ignored;
    return fs::is_regular_file(dir / kIndex, ignored);
}

#ifndef __EMSCRIPTEN__
// Every group folder that holds SVGs must have been packed.
void checkGroups(const fs::path& sources, const fs::path& artDir,
                 const std::set<std::string>& packed) {
    std::error_code ignored;
    if (!fs::is_directory(sources, ignored)) fail("no such folder \"" + sources.string() + "\"");
    for (const auto& group : fs::directory_iterator(sources)) {
        if (!group.is_directory()) continue;
        bool svgs = false;
        // Only files directly in the group folder count; SVGs in deeper folders are not looked
        // for.
        for (const auto& f : fs::directory_iterator(group.path()))
            svgs = svgs || f.path().extension() == ".svg";
        const std::string name = group.path().filename().string();
        // A group folder "trees" needs the entry "trees.sprites.json" in the index.
        if (svgs && !packed.count(name + ".sprites.json"))
            fail("the group \"" + name + "\" is not packed in " + artDir.string() +
                 " (build the hillhold_art target)");
    }
}
#endif

}  // namespace

std::string findDir() {
    // An empty variable counts as unset. A set one is returned without looking for an index, so a
    // wrong folder fails in load, which names it, and is not replaced by a fallback.
    if (const char* dir = std::getenv("HILLHOLD_ART_DIR"); dir && *dir) return dir;
#ifdef __EMSCRIPTEN__
    return "/art";
#else
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // For a program at /b/tests/run this tries /b/tests/art, then /b/art.
    for (const fs::path& dir : {exe.parent_path() / "art", exe.parent_path().parent_path() / "art"})
        if (hasIndex(dir)) return dir.string();
    return {};
#endif
}

void load(const std::string& contentDir, const std::string& sourceFolder,
          const std::string& givenDir, AssetLibrary& library) {
#ifndef __EMSCRIPTEN__
    // Sprites name their pages by this path, whatever the current folder is when they draw.
    const std::string artDir = givenDir.empty() ? givenDir : fs::absolute(givenDir).string();
#else
    const std::string& artDir = givenDir;
#endif
    // An empty givenDir was left empty above and not made absolute, so it still means that no
    // folder was found.
    if (artDir.empty() || !hasIndex(artDir))
        fail("no packed art found" + (artDir.empty() ? std::string() : " in " + artDir) +
             " (build the hillhold_art target, or set HILLHOLD_ART_DIR)");
    const nlohmann::json index = jsonfile::read(artDir, kIndex);
    if (!index.is_object() || !index.contains("sprites") || !index["sprites"].is_array())
        fail(artDir + "/" + kIndex + ": expected {\"sprites\": [FILE, ...]}");
    // As a set, a file listed twice is loaded once, and files load in name order, not in index
    // order.
    std::set<std::string> packed;
    for (const auto& file : index["sprites"]) {
        if (!file.is_string()) fail(artDir + "/" + kIndex + ": expected file names");
        packed.insert(file.get<std::string>());
    }
#ifndef __EMSCRIPTEN__
    checkGroups(fs::path(contentDir) / sourceFolder, artDir, packed);
#else
    (void)contentDir;
    (void)sourceFolder;
#endif
    for (const std::string& file : packed) {
        const nlohmann::json doc = jsonfile::read(artDir, file);
        try {
            loadSprites(doc, file, artDir, library, true);
        } catch (const nlohmann::json::exception& e) {
            // The JSON library's exception does not know the file, so its name is added here.
            throw ContentError(file, "", "", e.what());
        }
    }
}

}  // namespace engine::packedart
