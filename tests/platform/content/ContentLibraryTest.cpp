/*
 * Reads content folders into a ContentLibrary, builds their scenes in a World and checks what
 * comes out, for sound folders and for faulty ones. The components defined here give the JSON
 * fields somewhere to land. The first tests read the "basic" fixture and compare values,
 * references and instances. The fault tests start from one sound set of files, write a case's own
 * files over it into a TempContent, and expect a ContentError naming the file, object, field and
 * reason. Each case in the table runs twice: with everything checked while the folder is read, and
 * as a game meets it, through sceneFault.
 */
#include "platform/content/ContentLibrary.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SceneFault.hpp"
#include "TempContent.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/Template.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// The names listed for "mood" in the registration below follow this order, so the two lists have
// to change together. A number that matches neither, such as 5, is refused.
enum class Mood { Calm, Angry };

// What "part" references point at. Its one field shows that the object a reference reaches was
// itself filled from content.
struct TestPart : Component {
    int hits = 0;
};

// Has a field for each kind of value the tests load. Starting values differ from the expected
// ones, so a field the loader skipped is noticed: v3 starts at z 9 and the fixture must leave it
// at 0, and color starts with alpha 0 and must end at 1.
struct TestHolder : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 v2;
    Vec3 v3{9, 9, 9};
    Color color{0, 0, 0, 0};
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<TestPart> part;
    // Points into the library's assets rather than at a copy: the tests compare it by address with
    // what findTemplate returns, and sprite likewise with assets().find.
    const Template* spawn = nullptr;
    const Sprite* sprite = nullptr;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> targets;
};

// A namespace-scope initialiser runs the registration before main starts the tests. The bool
// exists only to give that call a place, hence maybe_unused.
[[maybe_unused]] const bool kPart = define<TestPart>("TestPart").field("hits", &TestPart::hits);
// The strings are the keys content uses, so renaming one breaks the JSON in the fixture and in the
// fault cases. "doubled" is computed from count and has a getter only, which is why the
// ReadOnlyField case is refused.
[[maybe_unused]] const bool kHolder =
    define<TestHolder>("TestHolder")
        .field("count", &TestHolder::count)
        .field("speed", &TestHolder::speed)
        .field("flag", &TestHolder::flag)
        .field("label", &TestHolder::label)
        .field("v2", &TestHolder::v2)
        .field("v3", &TestHolder::v3)
        .field("color", &TestHolder::color)
        .field("mood", &TestHolder::mood, {"Calm", "Angry"})
        .field("target", &TestHolder::target)
        .field("part", &TestHolder::part)
        .field("spawn", &TestHolder::spawn)
        .field("sprite", &TestHolder::sprite)
        .field("numbers", &TestHolder::numbers)
        .field("targets", &TestHolder::targets)
        .property<int>("doubled", [](const TestHolder& h) { return h.count * 2; });

// A component whose fields only work together: content with low above high is refused.
struct TestRange : Component {
    int low = 0;
    int high = 0;
    // An empty string means the values agree; equal values pass. With low 5 and high 2 it returns
    // "low 5 is above high 2", and the resulting error puts "TestRange: " in front.
    std::string problem() const {
        return low > high ? "low " + std::to_string(low) + " is above high " + std::to_string(high)
                          : "";
    }
};
// Adds neither fields nor a check. It shows that a base's check covers a derived type: low 1 with
// high 0 is refused, under the name TestRange.
struct TestNarrowRange : TestRange {};

[[maybe_unused]] const bool kRange = define<TestRange>("TestRange")
                                         .field("low", &TestRange::low)
                                         .field("high", &TestRange::high)
                                         .validate(&TestRange::problem);
// Fields and check are reached through base(), so nothing is registered twice here.
[[maybe_unused]] const bool kNarrowRange =
    define<TestNarrowRange>("TestNarrowRange").base<TestRange>();

// Throws instead of returning null, so a wrong path fails the test with the path in the message
// rather than through a null dereference.
TestHolder& holderAt(World& world, const std::string& path) {
    GameObject* go = world.find(path);
    if (!go || !go->getComponent<TestHolder>()) throw std::runtime_error("no holder at " + path);
    return *go->getComponent<TestHolder>();
}

// Gives each test a fresh world and a library already filled from the fixture. No scene is loaded
// yet: tests that need objects call loadScene themselves.
class ContentLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content.load(contentFixture("basic"));
        scenes.setContent(content);
    }
    World world;
    ContentLibrary content;
    // Has to stay below world, since members are initialised in declaration order and this one
    // calls into it.
    SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(ContentLibraryTest, ReadsManifestTemplatesAndScenes) {
    EXPECT_TRUE(content.loaded());
    EXPECT_EQ(content.sortingLayers(), (std::vector<std::string>{"Back", "Default", "Front"}));
    // Build numbers are not positions in the list. Here they are 0 and 3, so asking for scene 1
    // throws at the end of this test instead of giving the second scene.
    EXPECT_EQ(content.sceneBuilds(), (std::vector<int>{0, 3}));
    // Named by "name", or by the file stem in a sub-folder.
    EXPECT_EQ(content.templateNames(), (std::vector<std::string>{"Walker", "Tower"}));
    ASSERT_NE(content.findTemplate("Tower"), nullptr);
    // A template that does not exist gives null, unlike a scene that does not exist, which throws.
    EXPECT_EQ(content.findTemplate("Nobody"), nullptr);
    EXPECT_NE(content.assets().find<Sprite>("dot"), nullptr);
    EXPECT_THROW(content.scene(1), ContentError);
}

TEST_F(ContentLibraryTest, FieldsOfEveryKindAndForwardReferencesResolve) {
    scenes.loadScene(0);
    TestHolder& h = holderAt(world, "Gate");
    EXPECT_EQ(h.count, 7);
    EXPECT_FLOAT_EQ(h.speed, 2);  // an integer where a float goes
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.label, "north");
    EXPECT_EQ(h.v2, (Vec2{1, 2}));
    EXPECT_EQ(h.v3, (Vec3{1, 2, 0}));
    EXPECT_EQ(h.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(h.mood, Mood::Angry);
    EXPECT_EQ(h.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h.spawn, content.findTemplate("Tower"));

    // Keep comes after Gate in the file, and is inactive: references reach it all the same.
    GameObject* door = world.find("Keep/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(h.target.get(), door);
    // A component reference ends at the component itself, not at the object carrying it.
    EXPECT_EQ(h.part.get(), door->getComponent<TestPart>());
    EXPECT_EQ(door->getComponent<TestPart>()->hits, 2);
    ASSERT_EQ(h.targets.size(), 3u);
    EXPECT_EQ(h.targets[0].get(), world.find("Keep"));
    EXPECT_EQ(h.targets[1].get(), world.find("EastTower/Guard"));
    // An entry that refers to nothing keeps its slot, so the list still has three items.
    EXPECT_EQ(h.targets[2], nullptr);

    GameObject& gate = h.gameObject();
    EXPECT_EQ(gate.tag(), "Finish");
    EXPECT_EQ(gate.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(gate.transform().localRotation(), 90);
    // at() throws if Gate carries no TestPart, so a missing component fails the test too.
    EXPECT_FALSE(gate.getComponents<TestPart>().at(0)->enabled());
    // Door is under Keep, and an inactive parent makes its children inactive in the hierarchy.
    EXPECT_FALSE(door->activeInHierarchy());
}

TEST_F(ContentLibraryTest, PlacedTemplatesKeepTheirOwnReferencesUnderNewNames) {
    scenes.loadScene(0);
    GameObject* tower = world.find("EastTower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->transform().position(), (Vec3{5, 0, 0}));
    // Tower places Walker as "Guard": each resolved its paths before the rename.
    TestHolder& guard = holderAt(world, "EastTower/Guard");
    EXPECT_EQ(guard.gameObject().tag(), "Enemy");
    EXPECT_EQ(guard.gameObject().transform().localPosition(), (Vec3{0, 3, 0}));
    EXPECT_EQ(guard.gameObject().transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(guard.part.get(), world.find("EastTower/Guard/Feet")->getComponent<TestPart>());
    EXPECT_EQ(guard.sprite, content.assets().find<Sprite>("dot"));
    // Tower's own reference reaches into the Walker placed inside it, and must follow that copy to
    // its new name.
    EXPECT_EQ(holderAt(world, "EastTower").target.get(), world.find("EastTower/Guard/Feet"));
}

// Two instances of one template live side by side, so a reference shared between them, or left
// pointing elsewhere, would show in the last two checks.
TEST_F(ContentLibraryTest, InstancesAtAPositionReferToTheirOwnParts) {
    const Template& walker = *content.findTemplate("Walker");
    GameObject& a = world.instantiate(walker, {3, 4, 0}, 90);
    // Without a rotation argument; only the first instance is turned.
    GameObject& b = world.instantiate(walker, {-3, 0, 0});
    EXPECT_EQ(a.transform().position(), (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(a.transform().rotation(), 90);
    EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 1}));
    // Feet sits at (0, -1) of a root scaled 2 and turned 90 degrees.
    Vec3 feet = a.transform().find("Feet")->position();
    // Scaling (0, -1) by 2 gives (0, -2), turning that by 90 degrees counter-clockwise gives (2,
    // 0), and adding the root's (3, 4) gives (5, 4). The tolerance absorbs the rounding of the
    // rotation.
    EXPECT_NEAR(feet.x, 5, 1e-5);
    EXPECT_NEAR(feet.y, 4, 1e-5);
    EXPECT_EQ(a.getComponent<TestHolder>()->part.get(),
              a.transform().find("Feet")->gameObject().getComponent<TestPart>());
    EXPECT_EQ(b.getComponent<TestHolder>()->part.get(),
              b.transform().find("Feet")->gameObject().getComponent<TestPart>());
}

// ---- faults -------------------------------------------------------------------------------

const std::string kSprites =
    R"({"image": "art/dot.svg", "sprites": {"dot": {"rect": [0, 0, 8, 8]}}})";
// Scene 1 is sound: the one that runs while scene 0 fails to load.
const std::string kManifest =
    R"({"scenes": [{"build": 0, "file": "scenes/S.json"}, {"build": 1, "file": "scenes/Keep.json"}],
        "sprites": ["art/sprites.json"], "templates": "templates"})";
// Must equal the build number kManifest gives scenes/Keep.json.
constexpr int kKeep = 1;

// A scene whose objects nest `levels` deep.
std::string nested(int levels, const std::string& open, const std::string& close) {
    // The opening pieces all come before the closing ones, so the innermost level is empty. Two
    // levels of "[" and "]" give {"objects": [[[]]]}. The caller has to pass pieces that balance.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += open;
    for (int i = 0; i < levels; ++i) text += close;
    return text + "]}";
}

// The scene every fault case starts from, with the holder's fields given.
std::string scene(const std::string& holderFields = "") {
    // holderFields is raw JSON members without a leading comma; "count": 1.5 becomes {"type":
    // "TestHolder", "count": 1.5}. The two children called Twin serve the AmbiguousPath case: only
    // the second has a Leaf, yet Root/Twin/Leaf is refused because the step to Twin has two
    // answers.
    return R"({"objects": [{"name": "Root", "children": [
        {"name": "Child", "components": [{"type": "TestHolder")" +
           (holderFields.empty() ? "" : ", " + holderFields) + R"(}]},
        {"name": "Twin"}, {"name": "Twin", "children": [{"name": "Leaf"}]}]}]})";
}

// Maps each path in the folder to its text. Every call builds a new map, so a caller can change
// its copy freely. Some cases lean on details here: the template name T is taken again by
// TemplateNameTwice and placed by PlacedTemplateWithChildren.
std::map<std::string, std::string> goodFiles() {
    return {
        {"manifest.json", kManifest},
        {"art/sprites.json", kSprites},
        {"art/dot.svg", "<svg/>"},
        {"templates/T.json",
         R"({"name": "T", "children": [{"name": "Inner", "components": [{"type": "TestPart"}]}]})"},
        {"scenes/S.json", scene()},
        {"scenes/Keep.json",
         R"({"objects": [{"name": "Keep", "children": [{"name": "Inner"}]}]})"}};
}

// A file text that stands for removing the file.
const std::string kRemoved = "(removed)";
// A path or field that the case leaves to the asset module that reports it.
const std::string kAny = "*";

// One row of the table. Some values would look sound if cut to 32 bits: 4294967296 would become 0,
// and the rect width 4294967304 would become 8, the width in the good file. Those cases therefore
// fail if a range check is dropped.
struct Fault {
    std::string name;
    std::map<std::string, std::string> files;  // written over the good ones
    // An empty path or field is itself expected to be empty; only kAny skips the comparison. A
    // component's field reads "TestHolder.count" and a key of the manifest or an object stands
    // alone. Faults met in the JSON itself, such as a key given twice, have no object path and
    // give a position like "objects/0/name". An object without a name is reported at its parent.
    std::string file, path, field, why;        // what the error must name
};

// googletest finds this by argument-dependent lookup, so it must stay in Fault's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

// Like the strings above, this has to be defined before kFaults, which copies it during its own
// initialisation; objects at namespace scope in one file are initialised in order.
const std::string kScene = "scenes/S.json";
// Path of the object that holds the TestHolder in scene(), so it changes with that text.
const std::string kChild = "Root/Child";

// clang-format off
const Fault kFaults[] = {
    {"ManifestMissing", {{"manifest.json", kRemoved}}, "manifest.json", "", "", "no such file in the content folder /"},
    {"ManifestBadJson", {{"manifest.json", "{\n  \"scenes\": [,]\n}"}},
     "manifest.json", "", "", "bad JSON at line 2, column"},
    {"ManifestUnknownKey", {{"manifest.json", R"({"scene": []})"}}, "manifest.json", "", "scene", "unknown key"},
    {"ManifestBuildTwice", {{"manifest.json",
        R"({"scenes": [{"build": 0, "file": "scenes/S.json"}, {"build": 0, "file": "scenes/S.json"}]})"}},
     "manifest.json", "", "scenes", "used twice"},
    {"ManifestLayerTwice", {{"manifest.json", R"({"sortingLayers": ["A", "A"]})"}},
     "manifest.json", "", "sortingLayers", "listed twice"},
    {"ManifestTemplateFolderMissing", {{"manifest.json", R"({"templates": "nowhere"})"}},
     "manifest.json", "", "templates", "no folder"},
    {"SceneFileMissing", {{"manifest.json", R"({"scenes": [{"build": 0, "file": "scenes/Gone.json"}]})"}},
     "scenes/Gone.json", "", "", "no such file"},
    {"SceneBadJson", {{kScene, "{\"objects\": [\n{\"name\": \"A\",}\n]}"}}, kScene, "", "", "line 2, column"},
    {"SceneUnknownKey", {{kScene, R"({"objects": [], "things": 1})"}}, kScene, "", "things", "unknown key"},
    {"ObjectWithoutName", {{kScene, R"({"objects": [{"name": "Root", "children": [{"tag": "x"}]}]})"}},
     kScene, "Root", "name", "needs a name"},
    {"ObjectUnknownKey", {{kScene, R"({"objects": [{"name": "Root", "activ": false}]})"}},
     kScene, "Root", "activ", "unknown key"},
    {"BadTransform", {{kScene, R"({"objects": [{"name": "Root", "transform": {"position": [1]}}]})"}},
     kScene, "Root", "transform.position", "expected [x, y, z]"},
    {"UnknownComponentType", {{kScene, R"({"objects": [{"name": "Root", "components": [{"type": "Nope"}]}]})"}},
     kScene, "Root", "Nope", "unknown component type"},
    {"UnknownField", {{kScene, scene(R"("nope": 1)")}}, kScene, kChild, "TestHolder.nope", "unknown field"},
    {"ReadOnlyField", {{kScene, scene(R"("doubled": 4)")}}, kScene, kChild, "TestHolder.doubled", "read-only"},
    {"StringForInteger", {{kScene, scene(R"("count": "three")")}}, kScene, kChild, "TestHolder.count",
     "expected an integer, got \"three\""},
    {"FractionForInteger", {{kScene, scene(R"("count": 1.5)")}}, kScene, kChild, "TestHolder.count",
     "expected an integer"},
    {"NumberForBool", {{kScene, scene(R"("flag": 1)")}}, kScene, kChild, "TestHolder.flag", "expected true or false"},
    {"ShortColor", {{kScene, scene(R"("color": [1, 0])")}}, kScene, kChild, "TestHolder.color", "[r, g, b, a]"},
    {"UnknownEnumName", {{kScene, scene(R"("mood": "Sleepy")")}}, kScene, kChild, "TestHolder.mood",
     "\"Sleepy\" is not one of Calm, Angry"},
    {"EnumOutOfRange", {{kScene, scene(R"("mood": 5)")}}, kScene, kChild, "TestHolder.mood", "not a value of Mood"},
    {"BadListItem", {{kScene, scene(R"("numbers": [1, "x"])")}}, kScene, kChild, "TestHolder.numbers",
     "item 1: expected an integer"},
    {"ObjectPathToNothing", {{kScene, scene(R"("target": "Root/Missing")")}}, kScene, kChild,
     "TestHolder.target", "no object at \"Root/Missing\""},
    {"AmbiguousPath", {{kScene, scene(R"("target": "Root/Twin/Leaf")")}}, kScene, kChild,
     "TestHolder.target", "ambiguous: more than one \"Twin\" under \"Root\""},
    {"ListReferenceToNothing", {{kScene, scene(R"("targets": ["Root", "Gone"])")}}, kScene, kChild,
     "TestHolder.targets", "no object at \"Gone\""},
    {"ComponentMissingOnObject", {{kScene, scene(R"("part": "Root")")}}, kScene, kChild, "TestHolder.part",
     "no TestPart on \"Root\""},
    {"ComponentOfWrongClass", {{kScene, scene(R"("part": "Root/Child:TestHolder")")}}, kScene, kChild,
     "TestHolder.part", "TestHolder on \"Root/Child\" is not a TestPart"},
    {"BindingToUnknownType", {{kScene,
        R"({"objects": [{"name": "Root", "components": [{"type": "Button", "onClick": ["Root:Nope.Go"]}]}]})"}},
     kScene, "Root", "Button.onClick", "binding 0 \"Root:Nope.Go\": unknown component type"},
    {"UnknownComponentTypeInReference", {{kScene, scene(R"("part": "Root:Nope")")}}, kScene, kChild,
     "TestHolder.part", "no component type \"Nope\""},
    {"MissingSprite", {{kScene, scene(R"("sprite": "ghost")")}}, kScene, kChild, "TestHolder.sprite",
     "no Sprite named \"ghost\""},
    {"MissingTemplateAsset", {{kScene, scene(R"("spawn": "Ghost")")}}, kScene, kChild, "TestHolder.spawn",
     "no Template named \"Ghost\""},
    {"PlacedTemplateMissing", {{kScene, R"({"objects": [{"name": "Root", "children": [{"template": "Ghost"}]}]})"}},
     kScene, "Root", "template", "no template named \"Ghost\""},
    {"PlacedTemplateWithChildren", {{kScene, R"({"objects": [{"template": "T", "name": "X", "children": []}]})"}},
     kScene, "X", "children", "takes only template, name, tag, active, transform"},
    {"TemplateBadJson", {{"templates/T.json", "{\"name\": \"T\",\n\"tag\" \"x\"}"}}, "templates/T.json", "", "",
     "bad JSON at line 2, column"},
    {"TemplatePathStartsAtItsRoot", {{"templates/U.json",
        R"({"children": [{"name": "In", "components": [{"type": "TestHolder", "target": "In"}]}]})"}},
     "templates/U.json", "U/In", "TestHolder.target", "no object at \"In\""},
    {"TemplateNameTwice", {{"templates/more/T.json", "{}"}}, "templates/more/T.json", "T", "name",
     "another template has this name: templates/T.json"},
    {"TemplateContainsItself", {{"templates/A.json", R"({"children": [{"template": "B"}]})"},
                                {"templates/B.json", R"({"children": [{"template": "A"}]})"}},
     "templates/A.json", "A", "", "contains itself"},
    {"ComponentCheckObjects", {{kScene,
        R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "TestRange", "low": 5, "high": 2}]}]}]})"}},
     kScene, kChild, "", "TestRange: low 5 is above high 2"},
    {"BaseCheckAppliesToDerivedType", {{"templates/R.json",
        R"({"components": [{"type": "TestNarrowRange", "low": 1, "high": 0}]})"}},
     "templates/R.json", "R", "", "TestRange: low 1 is above high 0"},
    // Numbers beyond what the field holds, keys given twice, nesting, paths out of the folder.
    {"NumberBeyondADouble", {{"manifest.json", R"({"sortingLayers": [1e400]})"}},
     "manifest.json", "", "sortingLayers/0", "number overflow parsing '1e400'"},
    {"NumberBeyondADoubleInAScene", {{kScene, scene(R"("speed": -1e400)")}},
     kScene, "", "objects/0/children/0/components/0/speed", "number overflow"},
    {"IntegerBeyondAnInt", {{kScene, scene(R"("count": 4294967296)")}}, kScene, kChild, "TestHolder.count",
     "out of range (expected from -2147483648 to 2147483647)"},
    {"NumberBeyondAFloat", {{kScene, scene(R"("speed": 1e39)")}}, kScene, kChild, "TestHolder.speed",
     "expected a number within +-3.4e38, got 1e+39"},
    {"VectorBeyondAFloat", {{kScene, scene(R"("v2": [1, -1e300])")}}, kScene, kChild, "TestHolder.v2",
     "within +-3.4e38"},
    {"BuildBeyondAnInt", {{"manifest.json", R"({"scenes": [{"build": 4294967296, "file": "scenes/S.json"}]})"}},
     "manifest.json", "", "scenes", "integers from 0 to 2147483647, got 4294967296"},
    {"SpriteRectBeyondAnInt", {{"art/sprites.json", R"({"image": "art/dot.svg", "sprites": {"dot": {"rect": [0, 0, 4294967304, 8]}}})"}},
     "art/sprites.json", "", "sprites/dot/rect", "whole pixels"},
    {"KeyGivenTwice", {{kScene, R"({"objects": [{"name": "Root", "name": "Other"}]})"}},
     kScene, "", "objects/0/name", "the key \"name\" is given twice"},
    {"KeyGivenTwiceInTheManifest", {{"manifest.json", R"({"sprites": [], "sprites": ["art/sprites.json"]})"}},
     "manifest.json", "", "sprites", "given twice"},
    {"SceneNestedTooDeep", {{kScene, nested(5000, R"({"name": "N", "children": [)", "]}")}},
     kScene, "", "objects/0/children/0/children/0/children/0/children/0/children/0/...", "nested more than 128 levels deep"},
    {"TemplateNestedTooDeep", {{"templates/Deep.json", nested(3000, "[", "]")}},
     "templates/Deep.json", "", kAny, "nested more than 128 levels deep"},
    {"SceneOutsideTheFolder", {{"manifest.json", R"({"scenes": [{"build": 0, "file": "../S.json"}]})"}},
     "manifest.json", "", "scenes", "\"../S.json\" is outside the content folder"},
    {"SpritesOutsideTheFolder", {{"manifest.json", R"({"sprites": ["art/../../sprites.json"]})"}},
     "manifest.json", "", "sprites", "outside the content folder"},
    {"TemplatesAtAnAbsolutePath", {{"manifest.json", R"({"templates": "/tmp"})"}},
     "manifest.json", "", "templates", "outside the content folder"},
    {"SpriteImageOutsideTheFolder", {{"art/sprites.json", R"({"image": "../dot.svg", "sprites": {"dot": {"rect": [0, 0, 8, 8]}}})"}},
     "art/sprites.json", kAny, kAny, "\"../dot.svg\" is outside the content folder"},
    {"SceneIsAFolder", {{"manifest.json", R"({"scenes": [{"build": 0, "file": "scenes"}]})"}},
     "scenes", "", "", "not a regular file"},
    {"SpriteFileFault", {{"art/sprites.json", R"({"sprites": {"dot": {"image": "art/none.svg", "rect": [0, 0, 8, 8]}}})"}},
     "art/sprites.json", kAny, kAny, "none.svg"},
};
// clang-format on

class ContentFaultTest : public ContentLibraryTest, public ::testing::WithParamInterface<Fault> {
  protected:
    // The good files with the case's written over them.
    static std::map<std::string, std::string> faultyFiles(const Fault& f) {
        auto files = goodFiles();
        // Replaces a good file or adds a new one; templates/U.json, for example, joins T.json.
        for (const auto& [file, text] : f.files) files[file] = text;
        // Comes after the overlay because the marker arrives through it: ManifestMissing first
        // sets manifest.json to the marker, and this step then drops the entry.
        std::erase_if(files, [](const auto& entry) { return entry.second == kRemoved; });
        return files;
    }
    // Uses EXPECT throughout, so one run reports every part that differs, each with the full
    // message beside it.
    static void expectNamed(const ContentError& e, const Fault& f) {
        EXPECT_EQ(e.file(), f.file) << e.what();
        if (f.path != kAny) {
            EXPECT_EQ(e.objectPath(), f.path) << e.what();
        }
        if (f.field != kAny) {
            EXPECT_EQ(e.field(), f.field) << e.what();
        }
        // A substring is enough, since the full message also carries the file and whatever else
        // was named.
        EXPECT_NE(std::string(e.what()).find(f.why), std::string::npos) << e.what();
    }
};

// Read with every scene built (`hillhold check`), the folder is refused as a whole.
TEST_P(ContentFaultTest, NamesFileObjectAndFieldAndChangesNothing) {
    // The fixture's library is sound and its scene 0 is running when the bad folder is read into
    // that same library, so the values noted first are what a refused load must leave behind.
    const Fault& f = GetParam();
    scenes.loadScene(0);
    const size_t objects = world.objectCount();
    const size_t assets = content.assets().size();
    const std::string dir = content.directory();

    TempContent bad(faultyFiles(f));
    try {
        // kEverything is needed for the cases whose fault is in a scene file; a plain load does
        // not read those files.
        content.load(bad.dir(), ContentLibrary::Checking::kEverything);
        // FAIL returns from the test, so the checks below run only after a fault was caught.
        FAIL() << "loaded without a fault";
    } catch (const ContentError& e) {
        expectNamed(e, f);
    }
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(world.activeScene(), 0);
    // current() is asked of no particular world, so this notices if the load left another one
    // current.
    EXPECT_EQ(World::current(), &world);
    EXPECT_EQ(content.directory(), dir);
    EXPECT_EQ(content.assets().size(), assets);
    // Walker exists in the fixture but not in goodFiles, so finding it shows that the earlier
    // templates are still in place.
    EXPECT_NE(content.findTemplate("Walker"), nullptr);
}

// As the game reads it: the fault is met when the folder is read, or else when the faulty scene
// loads, which then fails in each way of loading and leaves the scene that ran running.
TEST_P(ContentFaultTest, TheGameMeetsItWhenReadingTheFolderOrLoadingTheScene) {
    // Works on its own library and world, apart from the fixture's, so the library holds nothing
    // from an earlier load.
    const Fault& f = GetParam();
    TempContent bad(faultyFiles(f));
    ContentLibrary played;
    World playing;
    std::optional<ContentError> fault;
    try {
        played.load(bad.dir());
    } catch (const ContentError& e) {
        // Copied out because the caught error ends with the handler, while the comparison comes
        // later.
        fault = e;
    }
    // A scene's file is not read before the scene is loaded.
    const bool inASceneFile = f.file.rfind("scenes", 0) == 0;
    // The two must differ: a fault outside the scene files has to stop the load, and one inside
    // must not. rfind with position 0 matches only at the start, which takes in "scenes/S.json" as
    // well as the bare "scenes" of SceneIsAFolder.
    EXPECT_EQ(fault.has_value(), !inASceneFile) << (fault ? fault->what() : "");
    if (!fault) {
        auto& manager = playing.system<SceneManager>();
        manager.setContent(played);
        // Gives sceneFault a running scene whose survival it can check. SceneFileMissing and
        // SceneIsAFolder replace the manifest with one that lists build 0 alone, so there scene 0
        // is tried with no scene loaded before it.
        if (played.hasScene(kKeep)) manager.loadScene(kKeep);
        fault = sceneFault(playing, 0);
    }
    // Stops here if neither step failed, since the next line dereferences the optional.
    ASSERT_TRUE(fault) << "loaded without a fault";
    expectNamed(*fault, f);
}

// Names each test after its case. googletest needs these names to be unique and made of letters
// and digits, which binds the name of any new row.
INSTANTIATE_TEST_SUITE_P(Loader, ContentFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

TEST(ContentLibraryFaults, AMissingContentFolderIsNamed) {
    ContentLibrary content;
    try {
        content.load("/nonexistent/content");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // Compares the whole message: the folder, a colon and the reason, with nothing in between
        // for an object or field.
        EXPECT_STREQ(e.what(), "/nonexistent/content: no such content folder");
    }
}

TEST(ContentLibraryFaults, AMessageQuotesABadValueShort) {
    // The whole 40 KB of the value would otherwise follow "got".
    std::string list = "[0";
    for (int i = 0; i < 20000; ++i) list += ",0";
    // The long list is the single item of sortingLayers, so the value that is no string is the
    // inner array. The first "]" closes it, the second closes sortingLayers.
    TempContent bad({{"manifest.json", R"({"sortingLayers": [)" + list + "]]}"}});
    ContentLibrary content;
    try {
        content.load(bad.dir());
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // why() is the reason without the file or field, so it can be compared exactly. The quote
        // starts with one bracket, which shows that the bad item is quoted and not the list around
        // it.
        EXPECT_EQ(e.why(),
                  "expected non-empty strings, got [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,...");
    }
}

TEST(ContentLibraryFaults, TemplatesPlacingTemplatesNestAtMost256Levels) {
    // Each file is shallow; the chain of 300 placements is what nests.
    auto files = goodFiles();
    // C0 places C1, C1 places C2, and so on until C299 places C300. The names come from the file
    // stems.
    for (int i = 0; i < 300; ++i)
        files["templates/chain/C" + std::to_string(i) + ".json"] =
            R"({"children": [{"template": "C)" + std::to_string(i + 1) + R"("}]})";
    // Ends the chain with an empty object. Without this file C299 would place a template that does
    // not exist, which is a different fault.
    files["templates/chain/C300.json"] = "{}";
    TempContent deep(files);
    ContentLibrary content;
    try {
        content.load(deep.dir());
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // Checks the reason only, not which template of the chain is named.
        EXPECT_NE(e.why().find("objects nest more than 256 levels deep"), std::string::npos)
            << e.what();
    }
}

TEST(ContentLibraryFaults, NestingUpToTheLimitLoads) {
    // 128 levels: the scene's own two, then objects of two levels each, the last one empty.
    auto files = goodFiles();
    // 2 + 63 * 2 = 128. One more object would make 130 and go over the limit.
    files[kScene] = nested(63, R"({"name": "N", "children": [)", "]}");
    TempContent deep(files);
    ContentLibrary content;
    // The deep file is a scene, so a plain load would pass without ever reading it.
    EXPECT_NO_THROW(content.load(deep.dir(), ContentLibrary::Checking::kEverything));
}

TEST(ContentLibraryFaults, TheBaseOfTheFaultCasesLoads) {
    // Each fault case differs from this by its own files only.
    TempContent good(goodFiles());
    ContentLibrary content;
    // When this fails, look here before the fault cases: they may then be reporting a fault in the
    // shared files instead of their own.
    EXPECT_NO_THROW(content.load(good.dir(), ContentLibrary::Checking::kEverything));
}

}  // namespace
