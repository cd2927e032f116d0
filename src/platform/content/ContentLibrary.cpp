/*
 * Loads a content folder into one State and answers queries from it. A load fills a fresh State in
 * a fixed order: manifest, assets, template names, template bodies, scene entries, then a trial
 * build in a scratch world. Only when all of that has passed does the new State replace the old
 * one, so a throw at any step leaves the previous content in place. Scenes may stay unread after a
 * load; scene() then reads them on demand against the same assets.
 */
#include "platform/content/ContentLibrary.hpp"

#include <filesystem>
#include <map>

#include "platform/anim/AnimatorLoader.hpp"
#include "platform/audio/ClipLoader.hpp"
#include "platform/content/BlueprintBuilder.hpp"
#include "platform/content/BlueprintReader.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/content/JsonTemplate.hpp"
#include "platform/content/Manifest.hpp"
#include "platform/content/PackedArt.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/SpriteLoader.hpp"
#include "platform/scene/World.hpp"

namespace engine {

// All that one load produces, held together so it can be replaced in a single step. The raw
// pointers in `templates` and the assets they point to live and die with the same State.
struct ContentLibrary::State {
    bool loaded = false;
    std::string dir;
    AssetLibrary assets;
    std::vector<std::string> layers{"Default"};
    std::vector<std::string> physicsLayers{"Default"};
    std::vector<std::pair<std::string, std::string>> ignoredPairs;
    // A scene is read the first time it is asked for; `read` stays null until then.
    struct Scene {
        std::string file;
        std::unique_ptr<const Blueprint> read;
    };
    // Keyed by build number; the ordered map is what makes sceneBuilds() ascending.
    std::map<int, Scene> scenes;
    std::vector<JsonTemplate*> templates;  // owned by `assets`
};

namespace {

using AssetReader = void (*)(const nlohmann::json&, const std::string& file, const std::string& dir,
                             AssetLibrary&);

// A JSON access that a reader did not guard is still the file's fault, so it is reported as
// one.
template <class Read>
auto inFile(const std::string& file, Read&& read) {
    // Only the JSON library's exceptions are translated. A ContentError thrown inside passes
    // through unchanged, keeping its object path and field.
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, "", "", e.what());
    }
}

// An asset file through its module's reader.
void readAssets(const std::string& dir, const std::string& file, AssetLibrary& assets,
                AssetReader reader) {
    nlohmann::json doc = jsonfile::read(dir, file);
    inFile(file, [&] { reader(doc, file, dir, assets); });
}

std::string fileStem(const std::string& file) {
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept. Only
    // the last extension goes: "props/door.old.json" becomes "door.old".
    std::string name = file.substr(file.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// Makes every template known by name before any is read, so they may name each other.
std::vector<JsonTemplate*> nameTemplates(const Manifest& m, const std::string& dir,
                                         AssetLibrary& assets) {
    std::vector<JsonTemplate*> out;
    std::map<std::string, std::string> fileOf;
    for (const auto& folder : m.templateFolders)
        for (const auto& file : jsonfile::list(dir, folder)) {
            nlohmann::json doc = jsonfile::read(dir, file);
            std::string name = fileStem(file);
            // A "name" string in the file wins over the file stem, even an empty one, which the
            // next check then refuses.
            if (doc.is_object() && doc.contains("name") && doc["name"].is_string())
                name = doc["name"].get<std::string>();
            if (name.empty()) throw ContentError(file, "", "name", "a template needs a name");
            // emplace leaves an existing entry alone, so on a duplicate at->second is the file
            // that took the name first.
            auto [at, fresh] = fileOf.emplace(name, file);
            if (!fresh)
                throw ContentError(file, name, "name",
                                   "another template has this name: " + at->second);
            auto t = std::make_unique<JsonTemplate>(name, file, std::move(doc));
            // The pointer is taken before ownership moves to `assets`; the template itself stays
            // where it is on the heap.
            out.push_back(t.get());
            assets.add(std::move(t));
        }
    return out;
}

// Gives physics the layers, or throws naming the manifest key; the pairs were checked on
// reading.
void setPhysicsLayers(Physics2D& physics, const std::vector<std::string>& layers,
                      const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string why;
    // Layers go in before the pairs, since the pairs refer to them by name.
    if (!physics.setLayers(layers, &why))
        throw ContentError(Manifest::kFile, "", "physicsLayers", why);
    for (const auto& [a, b] : pairs) physics.ignoreLayerCollision(a, b);
}

// Builds every template and every scene given once into a scratch world, then drops it.
void check(const std::vector<std::string>& layers, const Manifest& m,
           const std::vector<JsonTemplate*>& templates,
           const std::vector<const Blueprint*>& scenes) {
    // Puts back the world that was current before the check. It is declared ahead of `scratch`, so
    // its destructor runs after the scratch world is gone, also when a build throws.
    struct KeepCurrent {
        World* previous = World::current();
        ~KeepCurrent() {
            if (previous) previous->makeCurrent();
        }
    } keep;
    World scratch;
    std::string why;
    if (!scratch.system<SortingLayers>().setLayers(layers, &why))
        throw ContentError(Manifest::kFile, "", "sortingLayers", why);
    setPhysicsLayers(scratch.system<Physics2D>(), m.physicsLayers, m.ignoreLayerPairs);
    World::Batch batch(scratch);
    for (const JsonTemplate* t : templates) t->build(scratch, nullptr);
    for (const Blueprint* scene : scenes) {
        BlueprintBuilder builder(scratch, *scene);
        // Every root is built before finish(), because a reference in one root may lead to an
        // object in another.
        for (size_t i = 0; i < builder.rootCount(); ++i) builder.buildRoot(i);
        builder.finish();
    }
    batch.abandon();
}

// The scene file read and checked as far as reading goes: types, fields, values and assets.
// References and the components' own checks are met when the scene is built.
std::unique_ptr<const Blueprint> readScene(const std::string& dir, const std::string& file,
                                           const AssetLibrary& assets) {
    return inFile(file, [&] {
        return std::make_unique<const Blueprint>(
            BlueprintReader(file, assets).readScene(jsonfile::read(dir, file)));
    });
}

}  // namespace

ContentLibrary::ContentLibrary() : state_(std::make_unique<State>()) {}
ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::load(const std::string& dir, Checking checking) {
    load(dir, packedart::findDir(), checking);
}

void ContentLibrary::load(const std::string& dir, const std::string& artDir, Checking checking) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // or unreadable path ends in the same ContentError.
    if (!std::filesystem::is_directory(dir, ec))
        throw ContentError(dir, "", "", "no such content folder");
    auto next = std::make_unique<State>();
    next->dir = dir;
    const Manifest m = inFile(Manifest::kFile,
                              [&] { return Manifest::read(jsonfile::read(dir, Manifest::kFile)); });
    // A manifest without sorting layers keeps State's initial "Default".
    if (!m.sortingLayers.empty()) next->layers = m.sortingLayers;
    if (!m.art.empty()) packedart::load(dir, m.art, artDir, next->assets);
    for (const auto& f : m.sprites) readAssets(dir, f, next->assets, &loadSprites);
    for (const auto& f : m.animators)
        readAssets(dir, f, next->assets,
                   [](const nlohmann::json& doc, const std::string& file, const std::string&,
                      AssetLibrary& a) { loadAnimator(doc, file, a); });
    for (const auto& f : m.clips) readAssets(dir, f, next->assets, &loadClips);
    next->templates = nameTemplates(m, dir, next->assets);
    // Second pass over the templates: by now every asset is loaded and every template named, so
    // lookups by name do not depend on file order.
    for (JsonTemplate* t : next->templates) inFile(t->file(), [&] { t->read(next->assets); });
    // Only the file is recorded here; `read` stays null, which marks the scene as not read yet.
    for (const auto& s : m.scenes) next->scenes[s.build].file = s.file;
    std::vector<const Blueprint*> scenes;
    if (checking == Checking::kEverything)
        for (auto& [build, scene] : next->scenes) {
            // The blueprint is kept in the State, so a later scene() call returns it without
            // reading the file again. The pointer collected below stays valid because the map
            // entry owns the blueprint.
            scene.read = readScene(dir, scene.file, next->assets);
            scenes.push_back(scene.read.get());
        }
    // Runs before the swap, so a template or scene that fails to build never reaches state_.
    check(next->layers, m, next->templates, scenes);
    next->physicsLayers = m.physicsLayers;
    next->ignoredPairs = m.ignoreLayerPairs;
    next->loaded = true;
    // Only the pointer moves, so template pointers and blueprints inside the new State stay valid,
    // while references handed out from the old one die here. `dir` may itself be such a reference,
    // as in load(directory()), and must not be used past this line.
    state_ = std::move(next);
}

bool ContentLibrary::loaded() const {
    return state_->loaded;
}
const std::string& ContentLibrary::directory() const {
    return state_->dir;
}
const AssetLibrary& ContentLibrary::assets() const {
    return state_->assets;
}
const Template* ContentLibrary::findTemplate(std::string_view name) const {
    return state_->assets.find<Template>(name);
}
std::vector<std::string> ContentLibrary::templateNames() const {
    std::vector<std::string> out;
    for (const JsonTemplate* t : state_->templates) out.push_back(t->name());
    return out;
}
const std::vector<std::string>& ContentLibrary::sortingLayers() const {
    return state_->layers;
}
const std::vector<std::string>& ContentLibrary::physicsLayers() const {
    return state_->physicsLayers;
}
const std::vector<std::pair<std::string, std::string>>& ContentLibrary::ignoredLayerPairs() const {
    return state_->ignoredPairs;
}
// Before any load this applies the single layer "Default" and no pairs.
void ContentLibrary::applyPhysicsLayers(Physics2D& physics) const {
    setPhysicsLayers(physics, state_->physicsLayers, state_->ignoredPairs);
}

std::vector<int> ContentLibrary::sceneBuilds() const {
    std::vector<int> out;
    for (const auto& entry : state_->scenes) out.push_back(entry.first);
    return out;
}
bool ContentLibrary::hasScene(int build) const {
    return state_->scenes.count(build) > 0;
}
void ContentLibrary::requireScene(int build) const {
    if (!hasScene(build))
        throw ContentError(Manifest::kFile, "", "scenes",
                           "no scene with build number " + std::to_string(build));
}
const Blueprint& ContentLibrary::scene(int build) const {
    requireScene(build);
    // The lookup cannot miss after requireScene(). A const method can fill the entry because
    // constness does not reach through the state_ pointer.
    State::Scene& s = state_->scenes.find(build)->second;
    // If reading throws, the assignment never happens: `read` stays null and the next call tries
    // the file again.
    if (!s.read) s.read = readScene(state_->dir, s.file, state_->assets);
    return *s.read;
}

}  // namespace engine
