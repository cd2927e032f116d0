/*
 * Checks a parsed manifest and copies it into a Manifest, stopping at the first fault with the key
 * it concerns. Unknown keys are refused before the known ones are read, so a misspelt key is an
 * error and not a silent default. Known keys may be left out, and their fields then keep their
 * defaults. Physics layers are read before the ignored pairs, which are checked against them.
 */
#include "platform/content/Manifest.hpp"

#include <algorithm>
#include <set>

#include "platform/content/ContentError.hpp"

namespace engine {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& key, const std::string& why) {
    throw ContentError(Manifest::kFile, "", key, why);
}

// A string, or a list of strings or a single string where `one` allows it; each non-empty and
// unique.
std::vector<std::string> strings(const json& doc, const std::string& key, bool one = false) {
    std::vector<std::string> out;
    if (!doc.contains(key)) return out;
    // operator[] on a const object must not be given a missing key, so the contains test above has
    // to come first.
    const json& j = doc[key];
    if (one && j.is_string()) return {j.get<std::string>()};
    if (!j.is_array()) fail(key, one ? "expected a folder or a list of them" : "expected a list");
    // The set only detects repeats; out keeps the order of the file.
    std::set<std::string> seen;
    for (const json& s : j) {
        if (!s.is_string() || s.get<std::string>().empty())
            fail(key, "expected non-empty strings, got " + s.dump());
        if (!seen.insert(s.get<std::string>()).second) fail(key, s.dump() + " is listed twice");
        out.push_back(s.get<std::string>());
    }
    return out;
}

// Each pair is two names from layers.
std::vector<std::pair<std::string, std::string>> layerPairs(
    const json& doc, const std::vector<std::string>& layers) {
    const std::string key = "ignoreLayerPairs";
    std::vector<std::pair<std::string, std::string>> out;
    if (!doc.contains(key)) return out;
    const json& j = doc[key];
    if (!j.is_array()) fail(key, "expected a list of [LAYER, LAYER]");
    for (const json& p : j) {
        // The shape is settled first, so the lookups below can take both entries as strings.
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
            fail(key, "expected [LAYER, LAYER], got " + p.dump());
        for (const json& name : p)
            if (std::find(layers.begin(), layers.end(), name.get<std::string>()) == layers.end())
                fail(key, name.dump() + " is not one of physicsLayers");
        out.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    }
    return out;
}

}  // namespace

Manifest Manifest::read(const json& doc) {
    if (!doc.is_object()) fail("", "expected an object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::set<std::string>{"scenes", "sortingLayers", "sprites", "animators", "clips",
                                  "templates", "physicsLayers", "ignoreLayerPairs", "art"}
                .count(it.key()) == 0)
            fail(it.key(), "unknown key");
    Manifest m;
    m.sortingLayers = strings(doc, "sortingLayers");
    // strings() gives an empty list for a missing key, which would wipe out the "Default" layer;
    // hence the test here. Without this key, a pair can name only "Default".
    if (doc.contains("physicsLayers")) m.physicsLayers = strings(doc, "physicsLayers");
    m.ignoreLayerPairs = layerPairs(doc, m.physicsLayers);
    m.sprites = strings(doc, "sprites");
    m.animators = strings(doc, "animators");
    m.clips = strings(doc, "clips");
    m.templateFolders = strings(doc, "templates", true);
    if (doc.contains("art")) {
        if (!doc["art"].is_string() || doc["art"].get<std::string>().empty())
            fail("art", "expected the folder of the SVG art, got " + doc["art"].dump());
        m.art = doc["art"].get<std::string>();
    }
    if (!doc.contains("scenes")) return m;
    const json& scenes = doc["scenes"];
    if (!scenes.is_array()) fail("scenes", "expected a list of {build, file}");
    // Numbers must be unique but need not be consecutive or in order: 5 followed by 0 is accepted.
    std::set<int> builds;
    for (const json& s : scenes) {
        // Each contains test guards the lookup after it. With both keys present, a size other than
        // 2 means an extra key, so {"build": 0, "file": "a.json", "name": "x"} is refused.
        if (!s.is_object() || !s.contains("build") || !s["build"].is_number_integer() ||
            !s.contains("file") || !s["file"].is_string() || s.size() != 2)
            fail("scenes", "expected {\"build\": NUMBER, \"file\": PATH}, got " + s.dump());
        const int build = s["build"].get<int>();
        if (build < 0) fail("scenes", "build numbers start at 0, got " + std::to_string(build));
        if (!builds.insert(build).second)
            fail("scenes", "build number " + std::to_string(build) + " is used twice");
        m.scenes.push_back({build, s["file"].get<std::string>()});
    }
    return m;
}

}  // namespace engine
