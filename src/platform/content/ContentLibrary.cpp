/*
 * Loads all content into a fresh State, tries it out in a scratch world and only then puts it in
 * place of the current one. The order of loading follows the lookups: assets first, then the names
 * of the templates, then their contents, then the scenes, which may refer to all of these. A throw
 * at any step discards the new State and leaves the old one in use. The accessors read from the
 * current State, and those that return references or pointers are valid only until the next
 * successful load.
 */
#include "platform/content/ContentLibrary.hpp"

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

// One load's worth of content, replaced as a whole. Scene plans and the template list point into
// `assets`, which is declared before them and so is destroyed after them.
struct ContentLibrary::State {
    bool loaded = false;
    std::string dir;
    AssetLibrary assets;
    std::vector<std::string> layers{"Default"};
    std::vector<std::string> physicsLayers{"Default"};
    std::vector<std::pair<std::string, std::string>> ignoredPairs;
    // Ordered by build number, which is what makes sceneBuilds() ascending.
    std::map<int, Blueprint> scenes;
    std::vector<JsonTemplate*> templates;  // owned by `assets`
};

namespace {

using AssetReader = void (*)(const nlohmann::json&, const std::string& file, const std::string& dir,
                             AssetLibrary&);

// An asset file through its module's reader. A JSON access that the reader did not guard is
// still the file's fault, so it is reported as one.
void readAssets(const std::string& dir, const std::string& file, AssetLibrary& assets,
                AssetReader reader) {
    nlohmann::json doc = jsonfile::read(dir, file);
    try {
        // A ContentError from the reader passes through untouched, as only JSON exceptions are
        // caught.
        reader(doc, file, dir, assets);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, "", "", e.what());
    }
}

std::string fileStem(const std::string& file) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole string is kept. Only
    // the last extension goes: "props/crate.big.json" gives "crate.big".
    std::string name = file.substr(file.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// Makes every template known by name before any is read, so they may name each other.
std::vector<JsonTemplate*> nameTemplates(const Manifest& m, const std::string& dir,
                                         AssetLibrary& assets) {
    std::vector<JsonTemplate*> out;
    // Maps each name to the file that claimed it first, so a clash can report both files.
    std::map<std::string, std::string> fileOf;
    for (const auto& folder : m.templateFolders)
        for (const auto& file : jsonfile::list(dir, folder)) {
            nlohmann::json doc = jsonfile::read(dir, file);
            std::string name = fileStem(file);
            if (doc.is_object() && doc.contains("name") && doc["name"].is_string())
                name = doc["name"].get<std::string>();
            if (name.empty()) throw ContentError(file, "", "name", "a template needs a name");
            auto [at, fresh] = fileOf.emplace(name, file);
            if (!fresh)
                throw ContentError(file, name, "name",
                                   "another template has this name: " + at->second);
            // The parsed document moves into the template, whose read() comes later, once all
            // names are known.
            auto t = std::make_unique<JsonTemplate>(name, file, std::move(doc));
            // The plain pointer is taken before ownership passes to the library, after which t is
            // empty.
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
    if (!physics.setLayers(layers, &why))
        throw ContentError(Manifest::kFile, "", "physicsLayers", why);
    // The pairs refer to layers by name, so the layers have to be set first.
    for (const auto& [a, b] : pairs) physics.ignoreLayerCollision(a, b);
}

// Builds every template and every scene once into a scratch world, then drops it.
void check(const std::vector<std::string>& layers, const Manifest& m,
           const std::vector<JsonTemplate*>& templates, const std::map<int, Blueprint>& scenes) {
    // Declared ahead of the scratch world and so destroyed after it, also when a check throws. The
    // world that was current before is then current again; if there was none, nothing is restored.
    struct KeepCurrent {
        World* previous = World::current();
        ~KeepCurrent() {
            if (previous) previous->makeCurrent();
        }
    } keep;
    World scratch;
    std::string why;
    // Both kinds of layers are set before anything is built, so the trial runs under the
    // manifest's own layers.
    if (!scratch.system<SortingLayers>().setLayers(layers, &why))
        throw ContentError(Manifest::kFile, "", "sortingLayers", why);
    setPhysicsLayers(scratch.system<Physics2D>(), m.physicsLayers, m.ignoreLayerPairs);
    World::Batch batch(scratch);
    for (const JsonTemplate* t : templates) t->build(scratch, nullptr);
    for (const auto& entry : scenes) {
        // A builder for each scene keeps reference paths within that scene, although all of them
        // share the scratch world.
        BlueprintBuilder builder(scratch, entry.second);
        for (size_t i = 0; i < builder.rootCount(); ++i) builder.buildRoot(i);
        builder.finish();
    }
    batch.abandon();
}

}  // namespace

// Starts with an empty State and not a null pointer, so the accessors work before the first load.
ContentLibrary::ContentLibrary() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State type to delete it, and the header only
// declares it.
ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::load(const std::string& dir) {
    load(dir, packedart::findDir());
}

void ContentLibrary::load(const std::string& dir, const std::string& artDir) {
    auto next = std::make_unique<State>();
    next->dir = dir;
    const Manifest m = Manifest::read(jsonfile::read(dir, Manifest::kFile));
    // A manifest without sorting layers keeps the single "Default" layer.
    if (!m.sortingLayers.empty()) next->layers = m.sortingLayers;
    if (!m.art.empty()) packedart::load(dir, m.art, artDir, next->assets);
    for (const auto& f : m.sprites) readAssets(dir, f, next->assets, &loadSprites);
    // loadAnimator takes no directory, so the lambda drops that argument to fit AssetReader.
    for (const auto& f : m.animators)
        readAssets(dir, f, next->assets,
                   [](const nlohmann::json& doc, const std::string& file, const std::string&,
                      AssetLibrary& a) { loadAnimator(doc, file, a); });
    for (const auto& f : m.clips) readAssets(dir, f, next->assets, &loadClips);
    next->templates = nameTemplates(m, dir, next->assets);
    // A separate pass from the naming above: a template may place one that comes later in the
    // list.
    for (JsonTemplate* t : next->templates) t->read(next->assets);
    for (const auto& s : m.scenes)
        next->scenes.emplace(
            s.build, BlueprintReader(s.file, next->assets).readScene(jsonfile::read(dir, s.file)));
    check(next->layers, m, next->templates, next->scenes);
    next->physicsLayers = m.physicsLayers;
    next->ignoredPairs = m.ignoreLayerPairs;
    next->loaded = true;
    // Only the owning pointer moves and the State stays where it is, so the plans' pointers into
    // its assets remain good. The previous State is freed here.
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
void ContentLibrary::applyPhysicsLayers(Physics2D& physics) const {
    // Throws a ContentError when physics refuses the layers. Before any load this sets just
    // "Default" and no ignored pairs.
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
const Blueprint& ContentLibrary::scene(int build) const {
    auto it = state_->scenes.find(build);
    if (it == state_->scenes.end())
        throw ContentError(Manifest::kFile, "", "scenes",
                           "no scene with build number " + std::to_string(build));
    return it->second;
}

}  // namespace engine
