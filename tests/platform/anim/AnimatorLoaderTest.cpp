/*
 * Feeds JSON animator graphs to loadAnimator and checks either the graph that lands in the
 * AssetLibrary or the ContentError that comes out. Each test starts from its own copy of kBase, a
 * small valid graph, changes a few keys and loads the result under a made-up file name. The
 * sprites have to be in the library before the load, because frame names are looked up there and
 * an unknown one is refused. The rejection tests also look at the library afterwards, so a graph
 * that failed to load cannot stay behind unnoticed.
 */
#include "platform/anim/AnimatorLoader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "AnimatorFixture.hpp"
#include "platform/anim/AnimatorGraph.hpp"
#include "platform/content/ContentError.hpp"

using namespace engine;
using nlohmann::json;
using Graph = AnimatorGraph;

namespace {

// Expected values further down depend on these numbers. B has two frames at 4 fps, so its clip
// lasts 0.5 s and its event frames run from 0 to 1. The "any" transition is listed last, which
// lets a test see it move to the front.
const json kBase = json::parse(R"({
    "parameters": {"Go": "trigger", "On": "bool", "F": {"type": "float", "default": 0.5}},
    "default": "B",
    "states": {"A": {"frames": ["s0"]}, "B": {"frames": ["s0", "s1"], "fps": 4}},
    "transitions": [
        {"from": "A", "to": "B", "when": ["trigger Go"]},
        {"from": "B", "to": "A", "when": ["bool On false", "float F > 1.5"], "exitTime": 0.5},
        {"from": "any", "to": "A", "when": ["float F < -1"]}
    ]
})");

class AnimatorLoaderTest : public ::testing::Test {
  protected:
    // Runs before each test's load, since both states of kBase name these sprites as frames.
    void SetUp() override { anim_fixture::addSprites(lib, {"s0", "s1"}); }
    AssetLibrary lib;
};

TEST_F(AnimatorLoaderTest, ReadsAGraphNamedAfterItsFile) {
    json doc = kBase;
    // The later event is listed first, and one argument is fractional while the other is whole, so
    // both the sorting by time and the kept argument type show up in the checks.
    doc["states"]["B"]["events"] = json::parse(
        R"([{"time": 0.4, "op": "Late", "arg": 2.5}, {"frame": 1, "op": "Early", "arg": 3}])");
    // The document has no "name" key, so the graph takes the file's name without folder and
    // extension: anim/Knight.json gives Knight.
    loadAnimator(doc, "anim/Knight.json", lib);
    const Graph* g = lib.find<Graph>("Knight");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->parameters.size(), 3u);
    EXPECT_FLOAT_EQ(g->parameters[g->findParameter("F")].initial, 0.5f);
    EXPECT_EQ(g->states[g->defaultState].name, "B");

    const Graph::Clip& b = g->states[g->findState("B")].clip;
    // Two frames at 4 fps last 2 / 4 = 0.5 s.
    EXPECT_FLOAT_EQ(b.length(), 0.5f);
    // kBase has no "loop" key for B, so this checks the default.
    EXPECT_TRUE(b.loop);
    ASSERT_EQ(b.events.size(), 2u);  // by time: frame 1 at 4 fps is 0.25 s
    EXPECT_EQ(b.events[0].op, "Early");
    EXPECT_FLOAT_EQ(b.events[0].time, 0.25f);
    // std::get throws when the variant holds another type, so this line and the next also prove
    // that 3 stayed an integer and 2.5 a float.
    EXPECT_EQ(std::get<int>(b.events[0].arg), 3);
    EXPECT_FLOAT_EQ(std::get<float>(b.events[1].arg), 2.5f);

    ASSERT_EQ(g->transitions.size(), 3u);
    EXPECT_EQ(g->transitions[0].from, Graph::Transition::kAnyState);  // tried first
    // Behind the any-state transition the other two keep their listed order: A to B is at index 1,
    // B to A at index 2.
    const Graph::Transition& back = g->transitions[2];
    EXPECT_EQ(back.to, g->findState("A"));
    ASSERT_EQ(back.conditions.size(), 2u);
    EXPECT_EQ(back.conditions[0].test, Graph::Condition::Test::IsFalse);
    EXPECT_EQ(back.conditions[1].test, Graph::Condition::Test::Greater);
    EXPECT_FLOAT_EQ(back.conditions[1].value, 1.5f);
    // An absent exit time turns into -1 and fails the comparison, where reading an empty optional
    // directly would be undefined.
    EXPECT_FLOAT_EQ(back.exitTime.value_or(-1), 0.5f);
}

TEST_F(AnimatorLoaderTest, NumberedFrameRunsExpandToSpriteNames) {
    anim_fixture::addSprites(lib, {"run_3", "run_4"});
    json doc = kBase;
    // The run starts at 3 and has two frames, so it stands for run_3 and run_4.
    doc["states"]["A"]["frames"] = json::parse(R"({"prefix": "run_", "first": 3, "count": 2})");
    loadAnimator(doc, "g.json", lib);
    // nlohmann::json keeps object keys sorted, so A is state 0.
    const auto& frames = lib.find<Graph>("g")->states[0].clip.frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1]->name(), "run_4");
}

TEST_F(AnimatorLoaderTest, BadGraphsNameTheFieldAndLoadNothing) {
    struct Case {
        const char* patch;  // merged into the good graph; null removes a key
        const char* field;
        const char* why;
    };
    // A merge patch joins objects key by key but replaces arrays whole, so transitions/0 is the
    // patch's own entry, not the one in kBase. The prefix "s" with count 3 and no "first" expands
    // from 0 to s0, s1, s2; the last has no sprite, and the error points at "frames" as a whole.
    // The event at 0.6 s fails because B's clip lasts 0.5 s.
    const Case cases[] = {
        {R"({"stats": 1})", "stats", "unknown key"},
        {R"({"states": null})", "states", "missing"},
        {R"({"default": null})", "default", "more than one state"},
        {R"({"default": "Z"})", "default", "no state named \"Z\""},
        {R"({"parameters": {"On": "boolean"}})", "parameters/On", "\"trigger\", \"bool\""},
        {R"({"parameters": {"Go": {"type": "trigger", "default": true}}})", "parameters/Go/default",
         "no default"},
        {R"({"parameters": {"F": {"type": "float", "default": "x"}}})", "parameters/F/default",
         "expected a number"},
        {R"({"states": {"any": {"frames": ["s0"]}}})", "states/any", "another name"},
        {R"({"states": {"B": {"frames": ["s0", "nope"]}}})", "states/B/frames/1",
         "no sprite named \"nope\""},
        {R"({"states": {"B": {"frames": {"prefix": "s", "count": 3}}}})", "states/B/frames",
         "no sprite named \"s2\""},
        {R"({"states": {"B": {"frames": []}}})", "states/B/frames", "at least one"},
        {R"({"states": {"B": {"frames": [1]}}})", "states/B/frames/0", "expected a sprite name"},
        {R"({"states": {"B": {"fps": 0}}})", "states/B/fps", "above 0"},
        {R"({"states": {"B": {"loop": "yes"}}})", "states/B/loop", "true or false"},
        {R"({"states": {"B": {"speed": 2}}})", "states/B/speed", "unknown key"},
        {R"({"states": {"B": {"events": [{"frame": 2, "op": "X"}]}}})", "states/B/events/0/frame",
         "from 0 to 1"},
        {R"({"states": {"B": {"events": [{"time": 0.6, "op": "X"}]}}})", "states/B/events/0/time",
         "length"},
        {R"({"states": {"B": {"events": [{"op": "X"}]}}})", "states/B/events/0", "either"},
        {R"({"states": {"B": {"events": [{"frame": 0}]}}})", "states/B/events/0/op", "missing"},
        {R"({"states": {"B": {"events": [{"frame": 0, "op": "X", "arg": "s"}]}}})",
         "states/B/events/0/arg", "an integer or a number"},
        {R"({"transitions": [{"from": "A", "to": "Q", "when": ["trigger Go"]}]})",
         "transitions/0/to", "no state named \"Q\""},
        {R"({"transitions": [{"from": "Q", "to": "A", "when": ["trigger Go"]}]})",
         "transitions/0/from", "no state named \"Q\""},
        {R"({"transitions": [{"from": "A", "to": "B"}]})", "transitions/0", "\"exitTime\""},
        {R"({"transitions": [{"from": "A", "to": "B", "exitTime": -1}]})", "transitions/0/exitTime",
         "0 or more"},
        {R"({"transitions": [{"from": "A", "to": "B", "exit": 1}]})", "transitions/0/exit",
         "unknown key"},
        {R"({"transitions": {"from": "A"}})", "transitions", "expected an array"},
        {R"({"transitions": [{"from": "A", "to": "B", "when": ["trigger Nope"]}]})",
         "transitions/0/when/0", "no parameter named \"Nope\""},
        {R"({"transitions": [{"from": "A", "to": "B", "when": ["bool Go true"]}]})",
         "transitions/0/when/0", "is a trigger, not a bool"},
        {R"({"transitions": [{"from": "A", "to": "B", "when": ["bool On maybe"]}]})",
         "transitions/0/when/0", "expected \"trigger NAME\""},
        {R"({"transitions": [{"from": "A", "to": "B", "when": ["float F >= 1"]}]})",
         "transitions/0/when/0", "expected \"trigger NAME\""},
        {R"({"transitions": [{"from": "A", "to": "B", "when": ["float F > x"]}]})",
         "transitions/0/when/0", "expected a number after >"},
        {R"({"transitions": [{"from": "A", "to": "B", "when": ["trigger Go now"]}]})",
         "transitions/0/when/0", "expected \"trigger NAME\""},
        {R"({"transitions": [{"from": "A", "to": "B", "when": [3]}]})", "transitions/0/when/0",
         "expected \"trigger NAME\""},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one patch from leaking into the next.
        json doc = kBase;
        doc.merge_patch(json::parse(c.patch));
        try {
            loadAnimator(doc, "anim/Bad.json", lib);
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.patch;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "anim/Bad.json") << c.patch;
            EXPECT_EQ(e.field(), c.field) << c.patch << " -> " << e.what();
            // Matching a fragment leaves the rest of the message free to change.
            EXPECT_NE(e.why().find(c.why), std::string::npos) << c.patch << " -> " << e.what();
        }
        // All cases share one library, so a graph that slipped in would fail the later cases as
        // well.
        EXPECT_EQ(lib.find<Graph>("Bad"), nullptr) << c.patch;
    }
}

TEST_F(AnimatorLoaderTest, RejectsAGraphNameAlreadyLoaded) {
    json doc = kBase;
    // An explicit name overrides the file's name, so a.json and b.json both ask for "Unit".
    doc["name"] = "Unit";
    loadAnimator(doc, "a.json", lib);
    try {
        loadAnimator(doc, "b.json", lib);
        ADD_FAILURE() << "loaded Unit twice";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "b.json");
        EXPECT_EQ(e.field(), "name");
    }
    // The refused second load leaves the first graph in place.
    EXPECT_EQ(lib.all<Graph>().size(), 1u);
}

}  // namespace
