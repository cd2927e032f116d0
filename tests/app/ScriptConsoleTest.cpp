/*
 * Drives the script console with short scripts and compares the exact text it prints and its
 * status: 0 when nothing went wrong, 1 after a failed expect, 2 after a line that stopped the
 * script. A registered Gadget gives scripts fields and operations to reach, and PointerSpy records
 * input as a component sees it. The fixture builds a small world, feeds in each script as a stream
 * and captures the output, while tests also touch the world directly before or between runs.
 * Status carries over from run to run, so loops over failing lines rebuild the console for each
 * case. The last tests go through ScriptRun, which finds the script and its content folder and
 * reports faults on a separate error stream.
 */
#include "app/console/ScriptConsole.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/ScriptError.hpp"
#include "app/console/ScriptRun.hpp"
#include "app/console/Tokenizer.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace engine;
using console::ScriptConsole;

namespace {

// Scripts may write a Mood by name or by number, but get prints the number: after "set ... Angry"
// it prints 1. Reordering the names changes the expected output.
enum class Mood { Calm, Angry };

// One field of every kind the console reads and writes, and one operation per argument kind.
struct Gadget : Component {
    int count = 0;
    float speed = 1.5f;
    bool armed = false;
    std::string title = "box";
    Vec2 size{1, 2};
    Vec3 spot{1, 2, 3};
    Color tint{1, 0.5f, 0, 1};
    Mood mood = Mood::Calm;
    // Both references start out empty, which the console prints as none. Once set they print the
    // path of the object, for a component the path of the object that holds it.
    Ref<GameObject> target;
    Ref<Gadget> peer;
    // A list reads as its length, here 3, and cannot be written from a script.
    std::vector<int> marks{1, 2, 3};

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Scale(float f) { speed *= f; }
    void Aim(GameObject* g) { target = g; }
    // The console catches this, prints the exception's text as the error of the calling line and
    // stops with status 2.
    void Explode() { throw std::runtime_error("gadget exploded"); }
};

// Records the pointer as components see it.
struct PointerSpy : Component {
    std::vector<std::string> seen;
    // The press is looked at before the release, so the recorded order stays down, up even if both
    // fell in one tick.
    void tick() override {
        auto& in = world().system<Input>();
        if (in.pointerDown()) seen.push_back("down " + formatValue(Value(in.downPosition())));
        if (in.pointerUp()) seen.push_back("up " + formatValue(Value(in.upPosition())));
    }
};

// Defining the variable runs the registration before main, and nothing reads it afterwards, hence
// maybe_unused. Scripts reach members through these strings, not the C++ names. "twice" has a
// getter and no setter, which is what makes it read-only, and "mood" lists its names in the order
// of the enum's values.
[[maybe_unused]] const bool kGadget =
    define<Gadget>("Gadget")
        .field("count", &Gadget::count)
        .field("speed", &Gadget::speed)
        .field("armed", &Gadget::armed)
        .field("title", &Gadget::title)
        .field("size", &Gadget::size)
        .field("spot", &Gadget::spot)
        .field("tint", &Gadget::tint)
        .field("mood", &Gadget::mood, {"Calm", "Angry"})
        .field("target", &Gadget::target)
        .field("peer", &Gadget::peer)
        .field("marks", &Gadget::marks)
        .property<int>("twice", [](const Gadget& g) { return g.count * 2; })
        .op("Bump", &Gadget::Bump)
        .op("Add", &Gadget::Add)
        .op("Scale", &Gadget::Scale)
        .op("Aim", &Gadget::Aim)
        .op("Explode", &Gadget::Explode);
// Registered without fields: tests read its record straight from the C++ object.
[[maybe_unused]] const bool kSpy = define<PointerSpy>("PointerSpy");

class ScriptConsoleTest : public ::testing::Test {
  protected:
    ScriptConsoleTest() { fresh(); }

    // A new console whose world holds Box (a Gadget) with its child Box/Arm (a Gadget with
    // count 7, tagged Limb), and a camera.
    void fresh() {
        // The old console and its world go before the new one is built, so two never exist side by
        // side. Pointers into the old world, gadget included, are dead from here on; gadget is set
        // again below, but a test must look up anything else anew.
        console.reset();
        console = std::make_unique<ScriptConsole>(out);
        // Creation order matters: Box comes before its child in the scene, so "#Gadget" finds the
        // Gadget with count 0 first and the one with count 7 only when Box's is disabled.
        GameObject& box = world().createObject("Box");
        box.transform().setPosition({1.5f, -2, 0});
        gadget = &box.addComponent<Gadget>();
        GameObject& arm = world().createObject("Arm", &box.transform());
        arm.setTag("Limb");
        // Only the count tells the two Gadgets apart in the output; gadget keeps pointing at the
        // one on Box.
        arm.addComponent<Gadget>().count = 7;
        world().createObject("Main Camera").addComponent<Camera>();
    }

    World& world() { return console->world(); }

    // Runs a script from the start of a fresh output; the status covers every earlier run.
    int run(const std::string& script) {
        // Clears the text but not the console: world, clock, store and status carry on from the
        // run before.
        out.str("");
        std::istringstream in(script);
        return console->run(in);
    }

    // Declared before the console, which writes to it, so it is destroyed after the console.
    std::ostringstream out;
    std::unique_ptr<ScriptConsole> console;
    Gadget* gadget = nullptr;
};

TEST(TokenizerTest, SplitsAtSpacesAndKeepsQuotedStretchesWhole) {
    struct Case {
        std::string line;
        std::vector<std::string> texts;
        std::vector<bool> quoted;
    };
    // A token counts as quoted only when the quotes enclose all of it. In "Main Camera".position
    // they cover just a part, so the space is kept but the flag stays false. A backslash lets a
    // quote stand inside a quoted stretch.
    const Case cases[] = {
        {"  get   Box.position ", {"get", "Box.position"}, {false, false}},
        {"set Box:Gadget.title \"two words\"",
         {"set", "Box:Gadget.title", "two words"},
         {false, false, true}},
        {"get \"Main Camera\".position", {"get", "Main Camera.position"}, {false, false}},
        {"x \"say \\\"hi\\\"\" \"\"", {"x", "say \"hi\"", ""}, {false, true, true}},
        {"tab\tseparated", {"tab", "separated"}, {false, false}},
    };
    for (const Case& c : cases) {
        auto tokens = console::Tokenizer::split(c.line);
        std::vector<std::string> texts;
        std::vector<bool> quoted;
        // The comma keeps both pushes inside the loop body, so texts and flags stay the same
        // length.
        for (auto& t : tokens) texts.push_back(t.text), quoted.push_back(t.quoted);
        EXPECT_EQ(texts, c.texts) << c.line;
        EXPECT_EQ(quoted, c.quoted) << c.line;
    }
    EXPECT_THROW(console::Tokenizer::split("print \"open"), console::ScriptError);
}

TEST_F(ScriptConsoleTest, GetPrintsEveryKindOfValue) {
    // Two routes to the same Arm, through the child list and through its path. One reference holds
    // the object and the other its component, yet both must print Box/Arm.
    gadget->target = &world().find("Box")->transform().children()[0]->gameObject();
    gadget->peer = world().find("Box/Arm")->getComponent<Gadget>();
    // 0.25 has an exact binary form, so it prints back without rounding digits.
    world().time().timeScale = 0.25;
    // Arm sits at local 0 0 0, so its world position equals Box's, 1.5 -2 0. "twice" on Arm gives
    // 7 * 2 = 14. A missing object is an error for other properties, but "exists" answers false.
    const std::pair<std::string, std::string> cases[] = {
        {"Box:Gadget.count", "0"},
        {"Box:Gadget.speed", "1.5"},
        {"Box:Gadget.armed", "false"},
        {"Box:Gadget.title", "\"box\""},
        {"Box:Gadget.size", "1 2"},
        {"Box:Gadget.spot", "1 2 3"},
        {"Box:Gadget.tint", "1 0.5 0 1"},
        {"Box:Gadget.mood", "0"},
        {"Box:Gadget.target", "Box/Arm"},
        {"Box:Gadget.peer", "Box/Arm"},
        {"Box:Gadget.marks", "3"},
        {"Box/Arm:Gadget.twice", "14"},
        {"Box:Gadget.enabled", "true"},
        {"#Gadget.count", "0"},
        {"Box.position", "1.5 -2 0"},
        {"Box/Arm.localPosition", "0 0 0"},
        {"Box/Arm.position", "1.5 -2 0"},
        {"Box/Arm.tag", "\"Limb\""},
        {"Box/Arm.name", "\"Arm\""},
        {"Box/Arm.parent", "Box"},
        {"Box.parent", "none"},
        {"Box.active", "true"},
        {"Nowhere.exists", "false"},
        {"\"Main Camera\".exists", "true"},
        {"Time.timeScale", "0.25"},
        {"Time.frameCount", "0"},
        {"Scene.active", "0"},
    };
    // The cases share one console, so an error in one leaves the status at 2 and the later cases
    // fail their status check too.
    for (auto& [ref, value] : cases) {
        EXPECT_EQ(run("get " + ref), 0) << out.str();
        EXPECT_EQ(out.str(), ref + " = " + value + "\n");
    }
}

TEST_F(ScriptConsoleTest, SetReadsTheValueAsTheFieldsType) {
    // Short values are filled up: a vector of 3 given "5 6" gets z = 0, and a colour given three
    // numbers gets alpha 1. A component reference takes a bare object path as well as PATH:Type
    // and looks for the Gadget there. The changes pile up in one world, and the checks after the
    // loop rely on the position and rotation set here.
    const std::pair<std::string, std::string> cases[] = {
        {"Box:Gadget.count -4", "-4"},
        {"Box:Gadget.speed 2", "2"},
        {"Box:Gadget.speed 0.125", "0.125"},
        {"Box:Gadget.armed true", "true"},
        {"Box:Gadget.title \"a b\"", "\"a b\""},
        {"Box:Gadget.title bare", "\"bare\""},
        {"Box:Gadget.size 3 4", "3 4"},
        {"Box:Gadget.spot 5 6", "5 6 0"},
        {"Box:Gadget.tint 0 0 1", "0 0 1 1"},
        {"Box:Gadget.mood Angry", "1"},
        {"Box:Gadget.mood 0", "0"},
        {"Box:Gadget.target Box/Arm", "Box/Arm"},
        {"Box:Gadget.target none", "none"},
        {"Box:Gadget.peer Box/Arm:Gadget", "Box/Arm"},
        {"Box:Gadget.peer #Gadget", "Box"},
        {"Box:Gadget.peer Box/Arm", "Box/Arm"},
        {"Box.position 1 2 3", "1 2 3"},
        {"Box/Arm.localPosition 1 0", "1 0 0"},
        {"Box.tag Enemy", "\"Enemy\""},
        {"Box.rotation 90", "90"},
        {"Time.timeScale 0", "0"},
    };
    for (auto& [line, value] : cases) {
        // Takes the text up to the first space, so a reference with a space in it, such as "Main
        // Camera", would not work in this table.
        const std::string ref = line.substr(0, line.find(' '));
        EXPECT_EQ(run("set " + line + "\nget " + ref), 0) << out.str();
        EXPECT_EQ(out.str(), ref + " = " + value + "\n") << line;
    }
    // Local 0 1 turned by 90 degrees becomes -1 0; added to the parent's 1 2 3 that gives 0 2 3.
    EXPECT_EQ(run("set Box/Arm.localPosition 0 1\nget Box/Arm.position"), 0);
    // Under the parent, now at 1 2 3 and turned 90 degrees.
    EXPECT_EQ(out.str(), "Box/Arm.position = 0 2 3\n");

    // An inactive Box makes its child inactive in the hierarchy as well. Neither Gadget then
    // counts for "#Gadget", so the third line is an error rather than a value.
    EXPECT_EQ(run("set Box.active false\nget Box/Arm.activeInHierarchy\nget #Gadget.count"), 2);
    EXPECT_EQ(out.str(), "Box/Arm.activeInHierarchy = false\nerror 3: no active Gadget\n");
}

TEST_F(ScriptConsoleTest, LinesItCannotReadStopTheScriptWithStatus2) {
    // Limits are tested just past the edge: 18446744073709551616 is 2^64, one more than the
    // largest seed, and 4294967296 is 2^32, which must be refused and not wrapped to 0. The time
    // scale 1e38 is reported as 9.99999968e+37 because it has already been rounded to a float. The
    // exact wording is part of the check, so a changed message needs a changed row.
    const std::pair<std::string, std::string> cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "missing frame count"},
        {"frames 2.5", "bad integer '2.5' for frame count"},
        {"load 4294967296",
         "integer '4294967296' out of range for build number, expected -2147483648 to "
         "2147483647"},
        {"frames 1 2", "unexpected '2'"},
        {"dt 0", "the frame delta must be more than 0 and at most 1 s, got 0"},
        {"dt 1e300", "the frame delta must be more than 0 and at most 1 s, got 1e+300"},
        {"wait 1e18", "cannot wait 1e+18 s: more than 2147483647 frames of 0.0166666667 s"},
        {"set Time.timeScale 1e38", "the time scale must be from 0 to 100, got 9.99999968e+37"},
        {"set Time.fixedDeltaTime 1e-30", "the fixed step must be from 0.0001 to 1 s, got 1e-30"},
        {"set Time.fixedDeltaTime 2", "the fixed step must be from 0.0001 to 1 s, got 2"},
        {"seed 18446744073709551616",
         "bad seed '18446744073709551616', expected an integer from 0 to 18446744073709551615"},
        {"seed -1", "bad seed '-1', expected an integer from 0 to 18446744073709551615"},
        {"wait -1", "cannot wait a negative time"},
        {"get Box", "expected PATH.property, PATH:Type.field or #Type.field, got 'Box'"},
        {"get Nowhere.position", "no object 'Nowhere'"},
        {"get Box.colour", "objects have no property 'colour'"},
        {"get Box:Widget.count", "unknown component type 'Widget'"},
        {"get Box:Camera.orthographicSize", "'Box' has no Camera"},
        {"get Box:Gadget.weight", "Gadget has no field 'weight'"},
        {"get #Camera.weight", "Camera has no field 'weight'"},
        {"get Time.speed", "Time has no 'speed'"},
        {"get Box:Gadget.target.name", "Box:Gadget.target is none"},
        {"set Box:Gadget.peer.count 1", "Box:Gadget.peer is none"},
        {"get Box:Gadget.title.size",
         "Box:Gadget.title holds string, not a component or an object, so nothing can follow it"},
        {"get Box/Arm:Gadget.nowhere.count",
         "cannot go on from Box/Arm:Gadget through 'nowhere' (expected a field holding a "
         "component or object, parent, or a component type)"},
        {"get Box/Arm:Gadget.parent.Camera.orthographicSize",
         "Box/Arm:Gadget.parent.Camera: 'Box' has no Camera"},
        {"get Box:Gadget.parent.name", "Box:Gadget.parent is none"},
        {"get Box/Arm:Gadget.parent.colour", "objects have no property 'colour'"},
        {"get Box/Arm:Gadget.parent.Gadget.weight", "Gadget has no field 'weight'"},
        {"set Box:Gadget.count 1.5", "bad integer '1.5', expected integer"},
        {"set Box:Gadget.count \"3\"", "bad integer '\"3\"', expected integer"},
        {"set Box:Gadget.count 4294967296",
         "integer '4294967296' out of range, expected -2147483648 to 2147483647"},
        {"set Box:Gadget.speed 1e39", "number '1e39' out of range, expected within +-3.4e38"},
        {"set Box:Gadget.spot 1 -1e300", "number '-1e300' out of range, expected within +-3.4e38"},
        {"set Box:Gadget.armed 1", "'1' is not true or false"},
        {"set Box:Gadget.spot 1", "a vector of 3 takes 2 or 3 numbers, got 1"},
        {"set Box:Gadget.spot 1 x", "bad number 'x'"},
        {"set Box:Gadget.mood Sad", "'Sad' is not one of the names of Mood"},
        {"set Box:Gadget.target Nowhere", "no object 'Nowhere'"},
        {"set Box:Gadget.peer \"Main Camera\"", "'Main Camera' has no Gadget"},
        {"set Box:Gadget.marks 1 2", "a list cannot be written in a script"},
        {"set Box:Gadget.twice 3", "Box:Gadget.twice is read-only"},
        {"set Box.activeInHierarchy true", "Box.activeInHierarchy is read-only"},
        {"set Time.timeScale -1", "the time scale cannot be negative"},
        {"set Box:Gadget.count", "missing value (integer)"},
        {"call Box:Gadget.Fly", "Gadget has no operation 'Fly'"},
        {"call Box.Bump", "expected PATH:Type or #Type, got 'Box'"},
        {"call Box:Gadget.Add", "missing value (integer)"},
        {"call Box:Gadget.Bump 3", "takes no value"},
        {"call Box:Gadget.Explode", "gadget exploded"},
        {"expect Box:Gadget.count = 0", "unknown comparison '=' (== != < <= > >= ~=)"},
        {"expect Box:Gadget.title < \"a\"", "only numbers can be ordered"},
        {"expect Box:Gadget.armed ~= true", "~= compares numbers, vectors and colours"},
        {"load 0", "no content loaded"},
        {"spawn Marker 0 0", "no template 'Marker'"},
        {"pointer press 1 2", "expected down, move or up, got 'press'"},
        {"window close", "expected back or blur, got 'close'"},
        {"window back now", "unexpected 'now'"},
        {"click Box", "'Box' has no RectTransform"},
        {"store fetch k", "expected store get, set, delete or clear, got 'fetch'"},
        {"store set k x", "bad integer 'x' for value"},
        {"print \"open", "unclosed quote"},
    };
    for (auto& [line, why] : cases) {
        // Without a new console the 2 left by the first case would satisfy the status check of
        // every later one.
        fresh();
        // The leading comment makes the tested line number 2, which shows that comments are
        // counted. The print after it would add text to the output if the script went on.
        EXPECT_EQ(run("# a comment\n" + line + "\nprint not reached\n"), 2) << line;
        EXPECT_EQ(out.str(), "error 2: " + why + "\n") << line;
    }
}

TEST_F(ScriptConsoleTest, ExpectPrintsOkOrFailAndCarriesOn) {
    // The pairs around ~= fix its tolerance: a difference of 0.00009 passes and one of 0.0002
    // fails. "!= 1 2" holds for the spot because the missing z is read as 0, not 3. A path that
    // names no object, such as Gone, is a failed comparison here, while set treats it as an error.
    const std::pair<std::string, std::string> cases[] = {
        {"Box:Gadget.count == 0", "ok"},
        {"Box:Gadget.count != 0", "FAIL 1: Box:Gadget.count = 0, expected != 0"},
        {"Box:Gadget.count < 0.5", "ok"},
        {"Box:Gadget.count >= 1", "FAIL 1: Box:Gadget.count = 0, expected >= 1"},
        {"Box:Gadget.speed == 1.5", "ok"},
        {"Box:Gadget.speed > 1.5", "FAIL 1: Box:Gadget.speed = 1.5, expected > 1.5"},
        {"Box:Gadget.speed <= 1.5", "ok"},
        {"Box:Gadget.speed ~= 1.50009", "ok"},
        {"Box:Gadget.speed ~= 1.5002", "FAIL 1: Box:Gadget.speed = 1.5, expected ~= 1.5002"},
        {"Box:Gadget.spot ~= 1 2 3.00005", "ok"},
        {"Box:Gadget.spot == 1 2 3", "ok"},
        {"Box:Gadget.spot != 1 2", "ok"},
        {"Box:Gadget.title == box", "ok"},
        {"Box:Gadget.title == \"box\"", "ok"},
        {"Box:Gadget.mood == Calm", "ok"},
        {"Box:Gadget.mood != Angry", "ok"},
        {"Box:Gadget.target == Box/Arm", "ok"},
        {"Box:Gadget.target == Gone", "FAIL 1: Box:Gadget.target = Box/Arm, expected == Gone"},
        {"Box:Gadget.peer == none", "ok"},
        {"Box:Gadget.marks == 3", "ok"},
        {"Box:Gadget.marks > 3", "FAIL 1: Box:Gadget.marks = 3, expected > 3"},
        {"Box.exists == true", "ok"},
        {"Time.frameCount == 0", "ok"},
    };
    for (auto& [line, result] : cases) {
        fresh();
        // Has to follow fresh(), which replaced both the world and the Gadget. The target == Gone
        // row needs a target to print.
        gadget->target = world().find("Box/Arm");
        const bool ok = result == "ok";
        EXPECT_EQ(run("expect " + line), ok ? 0 : 1) << line;
        // Passing rows say just "ok" in the table; the printed line also carries the script line
        // number, 1.
        EXPECT_EQ(out.str(), (ok ? "ok 1" : result) + "\n") << line;
    }
}

TEST_F(ScriptConsoleTest, StatusIsTheWorstOutcomeAndLinesCountComments) {
    EXPECT_EQ(run("# comment\n\n  expect Box:Gadget.count == 1\nexpect Box:Gadget.count == 0\n"),
              1);
    EXPECT_EQ(out.str(), "FAIL 3: Box:Gadget.count = 0, expected == 1\nok 4\n");
    // Status 2 outranks the 1 left by the run before. Just the first of the two frames runs, since
    // the unknown command ends the script.
    EXPECT_EQ(run("frames 1\nexplode\nframes 1\n"), 2);
    EXPECT_EQ(world().time().frameCount, 1u);
}

TEST_F(ScriptConsoleTest, CallConvertsTheArgument) {
    EXPECT_EQ(run("call Box:Gadget.Bump\n"
                  "call #Gadget.Add 4\n"
                  "call Box:Gadget.Scale 2\n"
                  "call Box:Gadget.Scale 0.25\n"
                  "call Box:Gadget.Aim Box/Arm\n"
                  "get Box:Gadget.count\nget Box:Gadget.speed\nget Box:Gadget.target\n"
                  "call Box:Gadget.Aim none\nget Box:Gadget.target\n"
                  "call Box:Gadget.Add 1.5\n"),
              2);
    EXPECT_EQ(out.str(),
              "Box:Gadget.count = 5\nBox:Gadget.speed = 0.75\nBox:Gadget.target = Box/Arm\n"
              "Box:Gadget.target = none\nerror 11: bad integer '1.5', expected integer\n");
}

TEST_F(ScriptConsoleTest, TypeReferenceTakesTheFirstActiveAndEnabledInSceneOrder) {
    // The disabled Gadget is passed over, so the same reference moves on to Arm's, whose count is
    // 7.
    EXPECT_EQ(run("get #Gadget.count\nset Box:Gadget.enabled false\nget #Gadget.count"), 0);
    EXPECT_EQ(out.str(), "#Gadget.count = 0\n#Gadget.count = 7\n");
}

TEST_F(ScriptConsoleTest, WaitRunsWholeFramesOfUnscaledTime) {
    // A wait is rounded up to whole frames: 1 s at 0.1 is 10 frames, 0.25 s is 2.5 and so 3 more,
    // making 13, and wait 0 runs none. Scale 0.5 halves Time.time to 0.5 but does not lengthen the
    // wait. With dt 0.3, 0.6 s adds 2 frames, making 15.
    EXPECT_EQ(run("dt 0.1\nset Time.timeScale 0.5\nwait 1\nget Time.frameCount\nget Time.time\n"
                  "wait 0.25\nget Time.frameCount\nwait 0\nget Time.unscaledTime\n"
                  "dt 0.3\nwait 0.6\nget Time.frameCount\n"),
              0);
    EXPECT_EQ(out.str(),
              "Time.frameCount = 10\nTime.time = 0.5\nTime.frameCount = 13\n"
              "Time.unscaledTime = 1.29999995\nTime.frameCount = 15\n");
}

TEST_F(ScriptConsoleTest, AFrameRunsAtMostTenThousandFixedSteps) {
    // Each value is within its bounds; together they would make one frame too long.
    EXPECT_EQ(run("dt 1\nset Time.fixedDeltaTime 0.0001\nframes 1\nset Time.timeScale 2\n"
                  "frames 1\nprint not reached\n"),
              2);
    EXPECT_EQ(out.str(),
              "error 5: a frame of 1 s at time scale 2 would run 20000 fixed steps of "
              "9.99999975e-05 s (at most 10000 a frame)\n");
    fresh();
    // The largest time scale is fine with the default fixed step. The seed is 2^40, which shows
    // that seeds wider than 32 bits are read.
    EXPECT_EQ(run("dt 1\nset Time.timeScale 100\nframes 1\nseed 1099511627776\n"
                  "get Time.frameCount\n"),
              0);
    EXPECT_EQ(out.str(), "Time.frameCount = 1\n");
}

TEST_F(ScriptConsoleTest, SeedRestartsTheRandomSequence) {
    run("seed 42");
    // Drawn right after seeding with no frame in between, so nothing in the world can use up a
    // number first.
    const uint32_t first = world().random().nextU32();
    run("seed 42");
    EXPECT_EQ(world().random().nextU32(), first);
}

TEST_F(ScriptConsoleTest, StoreReadsWritesAndForgets) {
    // A missing key prints none and is not an error. Deleting coins must leave gems at -1, and
    // clear then removes that too.
    EXPECT_EQ(run("store get coins\nstore set coins 12\nstore get coins\nstore set gems -1\n"
                  "store delete coins\nstore get coins\nstore get gems\nstore clear\n"
                  "store get gems\n"),
              0);
    EXPECT_EQ(out.str(),
              "store coins = none\nstore coins = 12\nstore coins = none\nstore gems = -1\n"
              "store gems = none\n");
}

TEST_F(ScriptConsoleTest, StoreInTheDataDirSurvivesTheConsole) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hillhold_console_store-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(dir);
    {
        // The inner scope destroys the first console before the second opens the same folder, so
        // the value can only come from disk.
        std::ostringstream o;
        ScriptConsole c(o);
        // Neither this folder nor its parent exists at this point, so the store has to create
        // both.
        c.openStore((dir / "nested").string());
        std::istringstream in("store set best 3\nframes 1\n");
        EXPECT_EQ(c.run(in), 0);
    }
    std::ostringstream o;
    ScriptConsole c(o);
    c.openStore((dir / "nested").string());
    std::istringstream in("store get best\n");
    EXPECT_EQ(c.run(in), 0);
    EXPECT_EQ(o.str(), "store best = 3\n");
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptConsoleTest, AudioListsWhatPlayedSinceTheLastCall) {
    AudioClip ping("ping", 0.5f), pong("pong", 0.5f);
    auto& source = world().find("Box/Arm")->addComponent<AudioSource>();
    source.clip = &ping;  // plays on awake, at begin
    // Nothing has played before the first frame, so the first audio prints nothing. The second
    // lists ping and empties the list, which leaves the third with nothing to print.
    EXPECT_EQ(run("audio\nframes 1\naudio\naudio\n"), 0);
    EXPECT_EQ(out.str(), "play Box/Arm ping\n");
    // Played from C++ between two runs: the list keeps the order of playing and needs no frame to
    // fill.
    source.playOneShot(&pong);
    source.playOneShot(&ping);
    EXPECT_EQ(run("audio"), 0);
    EXPECT_EQ(out.str(), "play Box/Arm pong\nplay Box/Arm ping\n");
}

TEST_F(ScriptConsoleTest, PointerEventsArriveInTheNextFrameInScreenOrWorldUnits) {
    auto& spy = world().find("Box")->addComponent<PointerSpy>();
    world().find("Main Camera")->getComponent<Camera>()->orthographicSize = 5;
    // World point 2 -1 becomes 960 + 2 * 108 = 1176 and 540 + 108 = 648. A tap runs its own
    // frames, one for the press and one for the release.
    EXPECT_EQ(run("pointer down 100 200\nframes 1\npointer up 2 -1 world\nframes 1\n"
                  "tap 0 0 world\n"),
              0)
        << out.str();
    // 1080 pixels show 10 units: 108 pixels per unit about the centre (960, 540), y down.
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"down 100 200", "up 1176 648", "down 960 540",
                                                  "up 960 540"}));
    // Two frames from the script's own lines and two from the tap.
    EXPECT_EQ(world().time().frameCount, 4u);
}

TEST_F(ScriptConsoleTest, ClickTapsTheCentreOfAUiObject) {
    GameObject& hud = world().createObject("HUD");
    hud.addComponent<Canvas>();
    hud.addComponent<RectTransform>();
    GameObject& go = world().createObject("Go", &hud.transform());
    auto& rect = go.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = {300, 200};
    rect.sizeDelta = {100, 50};
    go.addComponent<Image>();
    // The click handler is written as the same PATH:Type.operation text that call takes.
    go.addComponent<Button>().onClick = {"Box:Gadget.Bump"};
    auto& spy = world().find("Box")->addComponent<PointerSpy>();

    // The click lands on the button and raises the count to 1; the tap at 10 10 misses it, so the
    // count must stay there.
    EXPECT_EQ(run("click HUD/Go\nexpect Box:Gadget.count == 1\ntap 10 10\n"
                  "expect Box:Gadget.count == 1\n"),
              0)
        << out.str();
    // Stops the test here if nothing was recorded, since the next line reads the first entry.
    ASSERT_FALSE(spy.seen.empty());
    EXPECT_EQ(spy.seen[0], "down " + formatValue(Value(rect.center())));
}

TEST_F(ScriptConsoleTest, QueryNamesTheColliderUnderThePointWhereItIsNow) {
    GameObject& post = world().createObject("Post");
    post.addComponent<Collider2D>();
    world().find("Main Camera")->getComponent<Camera>()->orthographicSize = 5;
    // Pixel 960 540 is the middle of the screen and so world 0 0, where Post stands. No frame runs
    // between moving Post and the last query, so the query itself must take account of the new
    // position.
    EXPECT_EQ(run("query 0 0 world\nquery 0.4 -0.4 world\nquery 960 540\nquery 2 2 world\n"
                  "set Post.position 2 2 0\nquery 2 2 world\n"),
              0);
    EXPECT_EQ(out.str(), "query = Post\nquery = Post\nquery = Post\nquery = none\nquery = Post\n");
}

TEST_F(ScriptConsoleTest, DestroyTakesEffectAtTheEndOfTheNextFrame) {
    gadget->target = world().find("Box/Arm");
    // Until the frame ends the object is still there and the reference still prints its path.
    // Afterwards the reference reads none by itself, without anyone clearing it.
    EXPECT_EQ(run("destroy Box/Arm\nget Box:Gadget.target\nframes 1\nget Box:Gadget.target\n"
                  "expect Box/Arm.exists == false\n"),
              0);
    EXPECT_EQ(out.str(), "Box:Gadget.target = Box/Arm\nBox:Gadget.target = none\nok 5\n");
}

TEST_F(ScriptConsoleTest, AdsAndPurchaseOutcomesComeFromTheScript) {
    std::vector<std::string> seen;
    auto& ads = AdsService::of(world());
    ads.initialize("game", true);
    // The callback records the result whenever it arrives; the frame run after each show gives it
    // the chance to.
    auto show = [&] {
        ads.show("rewarded", [&](ShowResult r) { seen.push_back(showResultName(r)); });
    };
    // An advert that is not ready fails whatever outcome is set, so the first show gives Failed.
    // The skipped outcome stays in force and applies to the second show, once the advert is ready.
    EXPECT_EQ(run("ads outcome skipped\nads ready rewarded false"), 0);
    show();
    EXPECT_EQ(run("frames 1\nads ready rewarded true"), 0);
    show();
    run("frames 1");

    auto& shop = PurchaseService::of(world());
    shop.setCatalogue({{"gems", "Gems", "$1"}});
    PurchaseService::Listener listener;
    listener.complete = [&](const Product& p) { seen.push_back("bought " + p.id); };
    listener.failed = [&](const Product& p, const std::string& why) {
        seen.push_back("no " + p.id + " " + why);
    };
    shop.addListener(std::move(listener));
    // A cancel without a reason reports UserCancelled, and a word after it replaces that reason.
    // The outcome is set before each purchase, and a frame runs before the next one changes it.
    for (const char* outcome : {"purchase cancel", "purchase cancel Broke", "purchase confirm"}) {
        EXPECT_EQ(run(outcome), 0) << out.str();
        shop.purchase("gems");
        run("frames 1");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        showResultName(ShowResult::Failed), showResultName(ShowResult::Skipped),
                        "no gems UserCancelled", "no gems Broke", "bought gems"}));
}

TEST_F(ScriptConsoleTest, AnimatorParametersReadAndWriteByName) {
    AnimatorGraph graph("Knight");
    graph.parameters = {{"attack", AnimatorGraph::Parameter::Type::Trigger},
                        {"walking", AnimatorGraph::Parameter::Type::Bool},
                        {"pace", AnimatorGraph::Parameter::Type::Float, 0.5f}};
    graph.states = {{"Idle", {}}};
    auto& anim = world().find("Box")->addComponent<Animator>();
    anim.graph = &graph;
    // No frame runs here, so the trigger stays set until the script clears it, and reading it does
    // not use it up.
    EXPECT_EQ(run("get Box:Animator.pace\nset Box:Animator.attack true\n"
                  "set Box:Animator.walking true\nset Box:Animator.pace 2\n"
                  "get Box:Animator.attack\nget Box:Animator.state\n"
                  "set Box:Animator.attack false\nexpect Box:Animator.attack == false\n"
                  "get Box:Animator.run\n"),
              2);
    EXPECT_EQ(out.str(),
              "Box:Animator.pace = 0.5\nBox:Animator.attack = true\n"
              "Box:Animator.state = \"Idle\"\nok 8\nerror 9: Animator has no field 'run'\n");
    // Asks the Animator itself, to show that the script's values reached it and are not merely
    // echoed by the console.
    EXPECT_TRUE(anim.getBool("walking"));
    EXPECT_EQ(anim.getFloat("pace"), 2);
}

// With the fixture content: scenes by build number, templates, and the debug log.
TEST(ScriptConsoleContentTest, LoadsScenesSpawnsTemplatesAndPrintsTheLog) {
    std::ostringstream out;
    ScriptConsole console(out);
    // A relative path: the test has to run from the folder that contains tests.
    console.loadContent("tests/fixtures");
    std::istringstream in(
        "load 0\nset Left:Trace.frameHooks false\nspawn Marker 1 2\nget Marker.position\n"
        "get Scene.active\nload 9\n");
    EXPECT_EQ(console.run(in), ScriptConsole::kScriptError);
    // Log lines come out in among the console's own, in order: loading logs Left, Right and
    // Victim, spawning logs Marker, and only then does get print.
    EXPECT_EQ(out.str(),
              "[0] Left init\n[0] Left onEnable\n[0] Right init\n[0] Right onEnable\n"
              "[0] Victim init\n[0] Victim onEnable\n[0] Marker init\n[0] Marker onEnable\n"
              "Marker.position = 1 2 0\nScene.active = 0\n"
              "error 6: manifest.json: scenes: no scene with build number 9\n");
    EXPECT_NE(console.world().find("Left"), nullptr);  // the failed load changed nothing
}

TEST(ScriptRunTest, TheScriptsContentLineChoosesTheContentUnlessTheCommandLineDoes) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hillhold_console_content_line-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "s.hhs").string();
    // The temporary stream closes the file at the end of this statement, so the text is on disk
    // before the script is read. The extra spaces around the path must be trimmed.
    std::ofstream(file) << "#  content:  tests/fixtures  \nload 0\nget Scene.active\n";
    EXPECT_EQ(console::ScriptRun::contentLine("# content: a b\n"), "a b");
    // Only the first line of a script can name its content; after a blank line it is an ordinary
    // comment.
    EXPECT_EQ(console::ScriptRun::contentLine("\n# content: a\n"), std::nullopt);

    std::ostringstream out, err;
    console::ScriptRun run;
    run.script = file;
    // This folder does not exist, so a successful run proves that the script's own line wins over
    // the default.
    run.defaultContent = "/nonexistent";
    EXPECT_EQ(run.run(out, err), 0) << err.str();
    // Searched for rather than compared whole, because loading the scene prints log lines as well.
    EXPECT_NE(out.str().find("Scene.active = 0\n"), std::string::npos) << out.str();

    // Relative to a root when not found from here.
    std::ofstream(file) << "# content: fixtures\nload 0\n";
    // "fixtures" is not found from the working folder, so it is tried under each root and found as
    // tests/fixtures.
    run.contentRoots = {"tests"};
    EXPECT_EQ(run.run(out, err), 0) << err.str();

    out.str("");
    // A folder given here wins over the script's line even when it does not exist: the run fails
    // and does not fall back.
    run.contentDir = (dir / "given").string();
    EXPECT_EQ(run.run(out, err), 2);
    EXPECT_EQ(out.str(), "");
    // err was not cleared after the two successful runs, so an exact match also shows that they
    // wrote nothing to it.
    EXPECT_EQ(err.str(), run.contentDir + ": no such content folder\n");
    std::filesystem::remove_all(dir);
}

TEST(ScriptRunTest, AScriptThatIsNotAReadableFileRunsNothing) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hillhold_console_script_folder-" + std::to_string(::getpid()));
    // Makes a folder with a script's name. On Linux a file stream may open a folder and read
    // nothing, which would look like an empty script that succeeded.
    std::filesystem::create_directories(dir / "folder.hhs");
    const struct {
        std::string script, why;
    } cases[] = {{(dir / "folder.hhs").string(), "not a regular file"},
                 {(dir / "none.hhs").string(), "no such file"}};
    for (const auto& c : cases) {
        std::ostringstream out, err;
        console::ScriptRun run;
        run.script = c.script;
        EXPECT_EQ(run.run(out, err), 2) << c.script;
        EXPECT_EQ(err.str(), "cannot read the script " + c.script + ": " + c.why + "\n");
    }
    std::filesystem::remove_all(dir);
}

TEST(ScriptRunTest, FaultyContentOrAMissingScriptIsReportedOnStderrWithStatus2) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hillhold_console_bad_content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Valid JSON of the wrong shape: scenes is a number. The message has to name the file at
    // fault.
    std::ofstream(dir / "manifest.json") << "{\"scenes\": 3}";
    std::ostringstream out, err;
    console::ScriptRun run;
    run.script = "-";
    run.contentDir = dir.string();
    EXPECT_EQ(run.run(out, err), 2);
    // The content fault goes to err alone, so whoever reads the script's output sees nothing of
    // it.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("manifest.json"), std::string::npos) << err.str();

    // Empties the first message, so the next check sees the second run's text alone.
    err.str("");
    console::ScriptRun missing;
    missing.script = (dir / "none.hhs").string();
    EXPECT_EQ(missing.run(out, err), 2);
    EXPECT_NE(err.str().find("none.hhs"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
