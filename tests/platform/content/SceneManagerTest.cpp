/*
 * Loads small JSON scenes through a SceneManager in three ways (at once, at the end of a frame, in
 * the background) and checks what runs, what survives and what is drawn. The scenes come from one
 * temporary content folder that the tests share. Probe components in them append their hooks to a
 * global journal, which the tests compare entry by entry with the expected order. The fixture
 * starts each test in scene 0 with an empty journal, and the tests then advance the world with
 * step.
 */
#include "platform/content/SceneManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempContent.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Lives outside the fixture, so entries outlast a test until the next SetUp clears them.
std::vector<std::string> journal;

// Logs its hooks; at init it also notes where its reference points, to show that fields
// are set before any hook runs.
struct TestProbe : Component {
    explicit TestProbe(std::string i = "") : id(std::move(i)) {}
    std::string id;
    Ref<GameObject> other;
    void init() override {
        // The path is added only when the reference is set, so B1 logs "B1.init other=B2" and B2
        // just "B2.init".
        journal.push_back(id + ".init" + (other ? " other=" + other->path() : ""));
    }
    void begin() override { journal.push_back(id + ".begin"); }
    void tick() override { journal.push_back(id + ".tick"); }
    void onDestroy() override { journal.push_back(id + ".destroy"); }
};

// Initialising this constant runs the registration before any test loads a scene file that names
// the type. Its value is never read, hence maybe_unused.
[[maybe_unused]] const bool kProbe =
    define<TestProbe>("TestProbe").field("id", &TestProbe::id).field("other", &TestProbe::other);

// Shows its object's sprite as content would, grey, and turns it green at begin, as a menu
// fills its bars from the profile: a grey one drawn is a frame of a scene before its begin.
const Sprite kBox{"box", "art/box.svg", {0, 0, 10, 10}};
const Color kBegun{0, 1, 0, 1};
struct TestPainter : Component {
    // begin uses the SpriteRenderer without a null check, so it has to be added here.
    void init() override {
        auto& r = gameObject().addComponent<SpriteRenderer>();
        r.sprite = &kBox;
        r.color = {0.5f, 0.5f, 0.5f, 1};
    }
    void begin() override { gameObject().getComponent<SpriteRenderer>()->color = kBegun; }
};

[[maybe_unused]] const bool kPainter = define<TestPainter>("TestPainter");

// Leaves the object's closing brace to the caller, who can first append more members such as
// children. The extra text lands inside the component, right after its id, so it must start with a
// comma.
std::string probe(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TestProbe", "id": ")" + name +
           "\"" + extra + "}]";
}

// Three roots of 40 children each: more than one frame's share of a background load.
std::string bigScene() {
    std::string out = R"({"objects": [)";
    for (int r = 0; r < 3; ++r) {
        // The separator goes before every root but the first, since JSON allows no trailing comma.
        // Only the roots carry a probe; the children are bare names and log nothing.
        out += std::string(r ? ", " : "") + probe("Big" + std::to_string(r)) + R"(, "children": [)";
        for (int c = 0; c < 40; ++c)
            out += std::string(c ? ", " : "") + R"({"name": "C)" + std::to_string(c) + "\"}";
        out += "]}";
    }
    return out + "]}";
}

const TempContent& files() {
    // Written on the first call and shared by all tests of the run, so no test may change the
    // folder.
    static const TempContent made({
        {"manifest.json",
         R"({"scenes": [{"build": 0, "file": "A.json"}, {"build": 1, "file": "B.json"},
                                     {"build": 2, "file": "Big.json"},
                                     {"build": 3, "file": "Painted.json"}],
                          "sortingLayers": ["Ground", "Sky"]})"},
        {"A.json", "{\"objects\": [" + probe("A1") + "}, " + probe("A2") + "}]}"},
        // B1 refers forward to B2.
        {"B.json",
         "{\"objects\": [" + probe("B1", R"(, "other": "B2")") + "}, " + probe("B2") + "}]}"},
        {"Big.json", bigScene()},
        {"Painted.json",
         R"({"objects": [{"name": "Bar", "components": [{"type": "TestPainter"}]}]})"},
    });
    return made;
}

// The entries of the journal with one of these hook names.
std::vector<std::string> hooks(std::initializer_list<std::string> kinds) {
    std::vector<std::string> out;
    // Walking the journal in the outer loop keeps the entries in the order they were logged,
    // whatever the order of the kinds.
    for (const auto& e : journal)
        for (const auto& k : kinds)
            if (e.find("." + k) != std::string::npos) out.push_back(e);
    return out;
}

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content.load(files().dir());
        scenes.setContent(content);
        scenes.loadScene(0);
        // Drops the init entries of scene 0. Its objects have not begun yet, as no frame has run.
        journal.clear();
    }
    // Declared before world and so destroyed after it: the library outlives the scene manager that
    // was given it.
    ContentLibrary content;
    World world;
    SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(SceneManagerTest, LoadClearsTheOldSceneThenInitsTheWholeNewOneBeforeAnyBegin) {
    EXPECT_EQ(world.system<SortingLayers>().layers(), (std::vector<std::string>{"Ground", "Sky"}));
    scenes.loadScene(1);
    // A1 and A2 are destroyed without ever having begun. B1 already sees B2, although B2 comes
    // later in the file.
    EXPECT_EQ(journal, (std::vector<std::string>{"A1.destroy", "A2.destroy", "B1.init other=B2",
                                                 "B2.init"}));
    EXPECT_EQ(scenes.activeScene(), 1);
    EXPECT_EQ(world.find("A1"), nullptr);
    EXPECT_EQ(world.find("B2")->scene(), 1);
    journal.clear();
    world.step(0.02);
    EXPECT_EQ(hooks({"begin"}), (std::vector<std::string>{"B1.begin", "B2.begin"}));
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveStayAcrossLoads) {
    GameObject& keeper = world.createObject("Keeper");
    world.dontDestroyOnLoad(keeper);
    world.dontDestroyOnLoad(*world.find("A1"));
    Ref<GameObject> a2 = world.find("A2");
    scenes.loadScene(1);
    scenes.loadScene(0);
    // The reload made a new A2, but the reference followed the old object, not the name.
    EXPECT_EQ(a2, nullptr);
    EXPECT_EQ(world.find("Keeper"), &keeper);
    EXPECT_EQ(world.find("A1")->scene(), GameObject::kDontDestroyOnLoad);
    // The survivor and the fresh A1 of the reloaded scene.
    EXPECT_EQ(world.objectCount(), 4u);
}

TEST_F(SceneManagerTest, RequestedLoadWaitsForTheEndOfTheFrame) {
    // No frame has run since SetUp, so the step below also holds the begin of A1 and A2, ahead of
    // their only tick.
    scenes.requestLoad(1);
    EXPECT_EQ(scenes.activeScene(), 0);
    EXPECT_NE(world.find("A1"), nullptr);
    world.step(0.02);
    EXPECT_EQ(scenes.activeScene(), 1);
    // The old scene still ran its frame; the new one begins in the next.
    EXPECT_EQ(hooks({"tick", "destroy", "init", "begin"}),
              (std::vector<std::string>{"A1.begin", "A2.begin", "A1.tick", "A2.tick", "A1.destroy",
                                        "A2.destroy", "B1.init other=B2", "B2.init"}));
}

TEST_F(SceneManagerTest, UnknownBuildFailsAndChangesNothing) {
    const size_t objects = world.objectCount();
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type.
    for (auto load :
         {+[](SceneManager& s) { s.loadScene(9); }, +[](SceneManager& s) { s.requestLoad(9); },
          +[](SceneManager& s) { s.loadSceneAsync(9); }}) {
        try {
            load(scenes);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "manifest.json");
            EXPECT_NE(std::string(e.what()).find("no scene with build number 9"),
                      std::string::npos);
        }
    }
    // A load wrongly queued by one of the failed calls would show up by the end of this frame.
    world.step(0.02);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(scenes.activeScene(), 0);
}

TEST_F(SceneManagerTest, BackgroundLoadRisesToNinetyPercentThenActivatesAtAFrameEnd) {
    auto load = scenes.loadSceneAsync(2);
    EXPECT_EQ(load->build(), 2);
    EXPECT_FLOAT_EQ(load->progress(), 0);
    std::vector<float> seen;
    bool madeMidway = false;
    // The limit of 10 frames keeps a load that never finishes from hanging the test; the assertion
    // after the loop then reports it.
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
        world.step(0.02);
        // The step that finishes the load has already swapped the scenes, so the checks below no
        // longer hold.
        if (load->isDone()) break;
        seen.push_back(load->progress());
        EXPECT_EQ(scenes.activeScene(), 0);
        EXPECT_NE(world.find("A1"), nullptr);
        // Until Midway is made, any init would come from the dormant scene. Afterwards the journal
        // holds Midway's own, so the check is waived.
        EXPECT_TRUE(hooks({"init"}).empty() || madeMidway);
        if (!madeMidway) {
            // Game code keeps making objects while the next scene waits dormant: they go live.
            world.createObject("Midway").addComponent<TestProbe>("Midway");
            madeMidway = true;
            EXPECT_EQ(hooks({"init"}), (std::vector<std::string>{"Midway.init"}));
        }
    }
    ASSERT_TRUE(load->isDone());
    // Two samples are the least that can show both a partly built scene, between 0 and 0.9, and a
    // finished one waiting at 0.9.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0);
    EXPECT_LT(seen.front(), 0.9f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);

    EXPECT_EQ(scenes.activeScene(), 2);
    EXPECT_EQ(world.find("A1"), nullptr);
    EXPECT_EQ(world.find("Midway"), nullptr);  // it belonged to the old scene
    // Three roots with 40 children each make 3 * 41 = 123 objects, so nothing of the old scene is
    // left.
    EXPECT_EQ(world.objectCount(), 3u * 41u);
    EXPECT_EQ(hooks({"init"}),
              (std::vector<std::string>{"Midway.init", "Big0.init", "Big1.init", "Big2.init"}));
}

TEST_F(SceneManagerTest, ALoadAtOnceCancelsABackgroundOne) {
    auto load = scenes.loadSceneAsync(2);
    world.step(0.02);  // part of Big is built, dormant
    scenes.loadScene(1);
    EXPECT_TRUE(load->cancelled());
    // Just B1 and B2: the dormant part of Big has gone along with scene 0.
    EXPECT_EQ(world.objectCount(), 2u);
    // Gives the cancelled load more frames in which it could still wrongly activate. It must stay
    // not done, as cancelled is a separate outcome.
    for (int i = 0; i < 5; ++i) world.step(0.02);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes.activeScene(), 1);
    EXPECT_TRUE(hooks({"init"}) == (std::vector<std::string>{"B1.init other=B2", "B2.init"}));

    // A world that goes away in the middle of a background load takes the dormant part too.
    scenes.loadSceneAsync(2);
    world.step(0.02);
}

}  // namespace

TEST_F(SceneManagerTest, NoFrameDrawsALoadedSceneBeforeItsBegin) {
    auto& drawn = world.system<Renderer>().setBackend<NullRenderBackend>(true);
    for (auto load : {+[](SceneManager& s) { s.requestLoad(3); },
                      +[](SceneManager& s) { s.loadSceneAsync(3); }}) {
        // Scene 0 has no sprites, so whatever is drawn after the load comes from scene 3. This
        // also clears the painted scene left by the first round.
        scenes.loadScene(0);
        world.step(0.02);
        load(scenes);
        int shown = 0;
        // Spans the frame at whose end the scenes change as well as those after it, since a grey
        // bar could slip out in either.
        for (int frame = 0; frame < 5; ++frame) {
            world.step(0.02);
            for (const DrawItem& item : drawn.lastFrame()) {
                EXPECT_EQ(item.color, kBegun) << item.path << " drawn before its begin";
                ++shown;
            }
        }
        // Without this the colour check would pass when nothing was drawn at all.
        EXPECT_GT(shown, 0) << "the loaded scene was never drawn";
        EXPECT_EQ(scenes.activeScene(), 3);
    }
}
