/*
 * Checks that collision layers declared in a content manifest reach the physics system, and that
 * bad layer data is refused with a precise error. Both tests write a small set of JSON files to a
 * temporary directory and load it through ContentLibrary. The first passes the library to the
 * scene manager, loads a scene, steps the world and reads contacts back from physics. The
 * parameterised one loads good content, then loads a broken variant into the same library, and
 * expects a ContentError while the earlier content stays in place.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

using Files = std::map<std::string, std::string>;

// Relative to the content directory. The same strings are keys of Files and the names expected
// from ContentError::file(), so the two uses must stay identical.
const std::string kManifest = "manifest.json";
const std::string kScene = "scenes/S.json";
const std::string kTemplate = "templates/Walker.json";

// Two walkers and a post, all overlapping; walkers ignore each other.
Files goodFiles() {
    // No object is given a position and Post names no layer: the contact checks rely on the
    // overlap, and the layer check on Post ending up in Default.
    return {
        {kManifest, R"({
            "scenes": [{"build": 0, "file": "scenes/S.json"}],
            "physicsLayers": ["Default", "Enemy"],
            "ignoreLayerPairs": [["Enemy", "Enemy"]],
            "templates": "templates"})"},
        {kTemplate, R"({"components": [
            {"type": "Collider2D", "isTrigger": true, "layer": "Enemy"}]})"},
        {kScene, R"({"objects": [
            {"template": "Walker", "name": "W1"},
            {"template": "Walker", "name": "W2"},
            {"name": "Post", "components": [{"type": "Collider2D"}]}]})"},
    };
}

// Throws instead of returning null, so a mistyped path fails the test with that path in the
// message.
Collider2D& colliderOf(World& world, const std::string& path) {
    GameObject* go = world.find(path);
    if (!go || !go->getComponent<Collider2D>()) throw std::runtime_error("no collider " + path);
    return *go->getComponent<Collider2D>();
}

TEST(PhysicsLayersContent, TheManifestMatrixReachesPhysicsThroughTheSceneManager) {
    TempContent dir(goodFiles());
    ContentLibrary content;
    content.load(dir.dir());
    World world;
    auto& scenes = world.system<SceneManager>();
    // The content has to be set first, since build index 0 is looked up in its manifest.
    scenes.setContent(content);
    scenes.loadScene(0);
    world.step(0.02);

    auto& physics = world.system<Physics2D>();
    EXPECT_EQ(physics.layers(), (std::vector<std::string>{"Default", "Enemy"}));
    Collider2D& w1 = colliderOf(world, "W1");
    Collider2D& w2 = colliderOf(world, "W2");
    Collider2D& post = colliderOf(world, "Post");
    EXPECT_EQ(w1.layer, "Enemy");
    EXPECT_EQ(post.layer, "Default");
    EXPECT_FALSE(physics.touching(w1, w2));
    EXPECT_TRUE(physics.touching(w1, post));
    EXPECT_TRUE(physics.touching(w2, post));
    // Three colliders make three pairs; the ignored W1 and W2 pair drops out, leaving each walker
    // against the post.
    EXPECT_EQ(physics.contactCount(), 2u);

    // A change made at run time survives loading a scene of the same content.
    physics.ignoreLayerCollision("Enemy", "Enemy", false);
    scenes.loadScene(0);
    EXPECT_TRUE(physics.layersCollide("Enemy", "Enemy"));
    // Setting the content again applies its matrix afresh.
    scenes.setContent(content);
    EXPECT_FALSE(physics.layersCollide("Enemy", "Enemy"));
}

struct Fault {
    const char* name;
    Files files;                         // written over the good ones
    // The first three are compared whole, while why only has to occur somewhere in the message.
    std::string file, path, field, why;  // what the error must name
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

// clang-format off
const Fault kFaults[] = {
    {"TemplateLayerUnknown", {{kTemplate, R"({"components": [{"type": "Collider2D", "layer": "Enmy"}]})"}},
     kTemplate, "Walker", "", "Collider2D: layer \"Enmy\" is not one of the manifest's physicsLayers (Default, Enemy)"},
    {"SceneLayerUnknown", {{kScene, R"({"objects": [{"name": "Root", "children": [
        {"name": "Post", "components": [{"type": "Collider2D", "layer": "Troop"}]}]}]})"}},
     kScene, "Root/Post", "", "layer \"Troop\""},
    {"LayerWrongType", {{kTemplate, R"({"components": [{"type": "Collider2D", "layer": 3}]})"}},
     kTemplate, "Walker", "Collider2D.layer", ""},
    {"DefaultNotListed", {{kManifest, R"({"scenes": [{"build": 0, "file": "scenes/S.json"}],
        "physicsLayers": ["Enemy"], "templates": "templates"})"}},
     kScene, "Post", "", "layer \"Default\" is not one of"},
    {"PairNamesUnknownLayer", {{kManifest, R"({"physicsLayers": ["Default", "Enemy"],
        "ignoreLayerPairs": [["Enemy", "Troop"]]})"}},
     kManifest, "", "ignoreLayerPairs", "\"Troop\" is not one of physicsLayers"},
    {"PairOfDefaultLayersOnly", {{kManifest, R"({"ignoreLayerPairs": [["Default", "Enemy"]]})"}},
     kManifest, "", "ignoreLayerPairs", "\"Enemy\" is not one of"},
    {"PairNotTwoNames", {{kManifest, R"({"physicsLayers": ["Default"], "ignoreLayerPairs": [["Default"]]})"}},
     kManifest, "", "ignoreLayerPairs", "expected [LAYER, LAYER]"},
    {"PairsNotAList", {{kManifest, R"({"ignoreLayerPairs": {"Default": "Default"}})"}},
     kManifest, "", "ignoreLayerPairs", "expected a list"},
    {"LayerTwice", {{kManifest, R"({"physicsLayers": ["Default", "Default"]})"}},
     kManifest, "", "physicsLayers", "listed twice"},
    {"LayersEmpty", {{kManifest, R"({"physicsLayers": []})"}},
     kManifest, "", "physicsLayers", "empty"},
    {"TooManyLayers", {{kManifest, R"({"physicsLayers": ["Default", "1", "2", "3", "4", "5", "6", "7",
        "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23",
        "24", "25", "26", "27", "28", "29", "30", "31", "32"]})"}},
     kManifest, "", "physicsLayers", "at most 32"},
};
// clang-format on

class PhysicsLayersFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PhysicsLayersFault, NamesFileObjectAndFieldAndKeepsTheContent) {
    const Fault& f = GetParam();
    TempContent good(goodFiles());
    ContentLibrary content;
    content.load(good.dir());
    Files files = goodFiles();
    // Replaces whole files, with no merging of JSON. A manifest row must therefore repeat the
    // scenes and templates entries if its fault is to be found in a scene, as DefaultNotListed
    // does.
    for (const auto& [file, text] : f.files) files[file] = text;
    TempContent bad(files);
    try {
        // No scene is loaded in this test, so faults inside scenes and templates have to surface
        // from this call.
        content.load(bad.dir(), ContentLibrary::Checking::kEverything);
        // FAIL returns from the test body, so the checks on the kept content run only after a
        // ContentError was caught.
        FAIL() << "loaded without a fault";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), f.file) << e.what();
        EXPECT_EQ(e.objectPath(), f.path) << e.what();
        EXPECT_EQ(e.field(), f.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(f.why), std::string::npos) << e.what();
    }
    EXPECT_EQ(content.directory(), good.dir());
    EXPECT_EQ(content.physicsLayers(), (std::vector<std::string>{"Default", "Enemy"}));
    EXPECT_EQ(content.ignoredLayerPairs().size(), 1u);
}

// The row name becomes the test name's suffix, so it must be unique and use only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Manifest, PhysicsLayersFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

}  // namespace
