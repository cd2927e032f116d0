/*
 * Runs an Animator inside a real World in fixed steps and watches its current state, the sprite it
 * puts on the SpriteRenderer beside it, and the calls its clip events make on AnimProbe. SetUp
 * builds one object from the graph in kGraph, and the tests then set parameters, tick and read the
 * result. The checks rely on the order inside a tick: at most one transition is taken first, then
 * the clip advances by the step. A state entered in a tick has therefore already played 1/8 s when
 * the tick ends.
 */
#include "platform/anim/Animator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "AnimatorFixture.hpp"
#include "platform/anim/AnimatorLoader.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Receives animation events.
struct AnimProbe : Component {
    int hits = 0;
    int steps = 0;
    int swingArg = 0;
    int swings = 0;
    std::string playOnSwing;  // a state the Swing event switches to
    void Hit() { ++hits; }
    void Step() { ++steps; }
    // With playOnSwing set, this switches the animator's state from inside the animator's own
    // event dispatch.
    void Swing(int strength) {
        swingArg = strength;
        ++swings;
        if (!playOnSwing.empty()) getComponent<Animator>()->play(playOnSwing);
    }
};
// Registration happens while this constant is initialised, before any test runs. The names given
// here are the ones the "op" keys in kGraph refer to, so the two have to match.
[[maybe_unused]] const bool kProbe = define<AnimProbe>("AnimProbe")
                                         .op("Hit", &AnimProbe::Hit)
                                         .op("Step", &AnimProbe::Step)
                                         .op("Swing", &AnimProbe::Swing);

// 8 frames per second stepped at 1/8 s: one frame per tick, exactly.
constexpr double kDt = 0.125;

const char* kGraph = R"({
    "parameters": {"Attack": "trigger", "Die": "trigger", "Hurt": "trigger", "Walking": "bool",
                   "Speed": {"type": "float", "default": 1}},
    "default": "Idle",
    "states": {
        "Idle": {"frames": {"prefix": "idle_", "count": 2}, "fps": 8},
        "Walk": {"frames": ["walk_0", "walk_1"], "fps": 8, "events": [{"frame": 1, "op": "Step"}]},
        "Run": {"frames": ["walk_1"], "fps": 8},
        "Attack": {"frames": {"prefix": "attack_", "count": 4}, "fps": 8, "loop": false,
                   "events": [{"frame": 2, "op": "Hit"}, {"time": 0, "op": "Swing", "arg": 7}]},
        "Hurt": {"frames": ["idle_0"], "fps": 8, "loop": false},
        "Dead": {"frames": ["dead_0"], "loop": false}
    },
    "transitions": [
        {"from": "Idle", "to": "Walk", "when": ["bool Walking true"]},
        {"from": "Walk", "to": "Idle", "when": ["bool Walking false"]},
        {"from": "Walk", "to": "Run", "when": ["float Speed > 2"]},
        {"from": "Run", "to": "Walk", "when": ["float Speed < 2"]},
        {"from": "Idle", "to": "Attack", "when": ["trigger Attack"]},
        {"from": "Attack", "to": "Idle", "exitTime": 1},
        {"from": "Hurt", "to": "Idle", "exitTime": 1},
        {"from": "any", "to": "Hurt", "when": ["trigger Hurt"], "reenter": true},
        {"from": "any", "to": "Dead", "when": ["trigger Die"]}
    ]
})";

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sprites go in first, because loading the graph looks up its frame names among them.
        anim_fixture::addSprites(lib, {"idle_0", "idle_1", "walk_0", "walk_1", "attack_0",
                                       "attack_1", "attack_2", "attack_3", "dead_0"});
        loadAnimator(nlohmann::json::parse(kGraph), "anim/Unit.json", lib);
        GameObject& go = world.createObject("unit");
        renderer = &go.addComponent<SpriteRenderer>();
        probe = &go.addComponent<AnimProbe>();
        animator = &go.addComponent<Animator>();
        animator->graph = lib.find<AnimatorGraph>("Unit");
        animator->init();  // the graph was set after the object woke, as a loader would not
    }

    void tick(int frames = 1) {
        // Separate steps rather than one long one, because a step takes at most one transition.
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }
    std::string shown() const { return renderer->sprite ? renderer->sprite->name() : "none"; }

    // Declared before the world and so destroyed after it: the components hold plain pointers to
    // the graph and sprites that the library owns.
    AssetLibrary lib;
    World world;
    SpriteRenderer* renderer = nullptr;
    AnimProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItsFrames) {
    EXPECT_EQ(animator->currentState(), "Idle");
    // The first frame is on the renderer before any tick has run.
    EXPECT_EQ(shown(), "idle_0");
    tick();
    EXPECT_EQ(shown(), "idle_1");
    tick();
    // Two ticks make 0.25 s, the full length of the clip, so it wraps to frame 0.
    EXPECT_EQ(shown(), "idle_0");
}

TEST_F(AnimatorTest, HiddenAndShownAgainItStartsOver) {
    animator->setBool("Walking", true);
    tick();
    ASSERT_EQ(animator->currentState(), "Walk");
    animator->gameObject().setActive(false);
    tick();
    animator->gameObject().setActive(true);
    EXPECT_EQ(animator->currentState(), "Idle");
    // Waking again resets the parameters too. If Walking had stayed true, the next tick would
    // leave Idle again.
    EXPECT_FALSE(animator->getBool("Walking"));
    EXPECT_EQ(shown(), "idle_0");
}

TEST_F(AnimatorTest, BoolAndFloatConditionsPickTheState) {
    animator->setBool("Walking", true);
    tick();
    EXPECT_EQ(animator->currentState(), "Walk");
    // Speed starts at 1, which kept Walk from moving on to Run until now.
    animator->setFloat("Speed", 3);
    tick();
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_EQ(shown(), "walk_1");
    animator->setFloat("Speed", 2);  // neither above nor below 2: stays
    tick();
    EXPECT_EQ(animator->currentState(), "Run");
    animator->setFloat("Speed", 1);
    tick();
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->setBool("Walking", false);
    tick();
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionConsumesIt) {
    animator->setBool("Walking", true);
    tick();
    animator->setTrigger("Attack");  // Walk has no transition on it
    tick(3);
    EXPECT_EQ(animator->currentState(), "Walk");
    // An unused trigger stays set across ticks; it is not dropped at the end of the tick in which
    // it was set.
    EXPECT_TRUE(animator->isTriggerSet("Attack"));
    animator->setBool("Walking", false);
    tick();  // one transition per tick: back to Idle first
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->isTriggerSet("Attack"));
    tick();
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_FALSE(animator->isTriggerSet("Attack"));

    animator->setTrigger("Die");
    // Withdrawn before a tick could see it, so the any-state transition to Dead finds nothing to
    // consume.
    animator->resetTrigger("Die");
    tick(5);
    EXPECT_NE(animator->currentState(), "Dead");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToPlay) {
    animator->setTrigger("Attack");
    // The first tick enters Attack and plays to 1/8 s, which is already attack_1. The fourth
    // reaches 0.5 s, the clip's end, but its transitions were checked before the clip advanced, so
    // Attack is still current. The fifth tick finds the exit time of 1, one whole clip length,
    // reached and leaves.
    for (const char* frame : {"attack_1", "attack_2", "attack_3", "attack_3"}) {
        tick();
        EXPECT_EQ(animator->currentState(), "Attack");
        EXPECT_EQ(shown(), frame);  // a clip that does not loop holds its last frame
    }
    tick();
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndReenterOnlyWhenAsked) {
    animator->setBool("Walking", true);
    tick();
    animator->setTrigger("Die");
    tick();
    EXPECT_EQ(animator->currentState(), "Dead");
    tick(2);
    // One step from the tick that entered Dead and two from the ticks after it.
    EXPECT_DOUBLE_EQ(animator->stateTime(), 3 * kDt);  // not restarted by its own transition
    animator->setTrigger("Die");
    tick();
    EXPECT_TRUE(animator->isTriggerSet("Die"));  // nothing fired, so nothing consumed

    // Die is still set from above. Hurt wins all the same because its any-state transition is
    // listed before the one to Dead, and this holds for the second Hurt below as well.
    animator->setTrigger("Hurt");
    tick();
    EXPECT_EQ(animator->currentState(), "Hurt");
    animator->setTrigger("Hurt");
    tick();
    EXPECT_EQ(animator->currentState(), "Hurt");
    // Re-entry puts the time back to 0 and the same tick then plays one step.
    EXPECT_DOUBLE_EQ(animator->stateTime(), kDt);  // restarted
}

TEST_F(AnimatorTest, EventsCallTheBoundOperationWithItsArgument) {
    animator->setTrigger("Attack");
    tick();  // enters at 0 and plays to 1/8 s: the event at 0 fires
    EXPECT_EQ(probe->swings, 1);
    EXPECT_EQ(probe->swingArg, 7);
    EXPECT_EQ(probe->hits, 0);
    tick();  // reaches frame 2
    // Frame 2 starts at 2 / 8 = 0.25 s, exactly where the second tick ends, so an event on the end
    // of a step fires in that step.
    EXPECT_EQ(probe->hits, 1);
    // Long enough to finish the clip and return to Idle, which shows that neither event fires
    // twice.
    tick(4);
    EXPECT_EQ(probe->swings, 1);
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryCycleEvenInOneLongStep) {
    animator->setBool("Walking", true);
    tick(8);  // one second: four cycles of a quarter second
    // Step sits 0.125 s into each 0.25 s cycle, so within the first second it fires at 0.125,
    // 0.375, 0.625 and 0.875 s.
    EXPECT_EQ(probe->steps, 4);
    animator->speed = 10;
    tick();  // 1.25 s of clip in one step: five more cycles
    // The clip runs on from 1 s to 2.25 s and passes Step at 1.125, 1.375, 1.625, 1.875 and 2.125
    // s: 4 + 5 = 9.
    EXPECT_EQ(probe->steps, 9);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldClipsEvents) {
    probe->playOnSwing = "Dead";
    // At this speed one tick covers 0.5 s, the whole Attack clip.
    animator->speed = 4;  // Swing and Hit fall in the same step
    animator->setTrigger("Attack");
    tick();
    EXPECT_EQ(probe->swings, 1);
    // Hit was due at 0.25 s in the same step, but Swing had already moved the animator to Dead.
    EXPECT_EQ(probe->hits, 0);
    EXPECT_EQ(animator->currentState(), "Dead");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheClip) {
    animator->setBool("Walking", true);
    // This stops the clip at 0.125 s, right on the Step event. The frozen ticks below must not
    // fire that event again.
    tick();
    const std::string frame = shown();
    const int steps = probe->steps;
    world.time().timeScale = 0;
    tick(10);
    EXPECT_EQ(shown(), frame);
    EXPECT_EQ(probe->steps, steps);
    EXPECT_DOUBLE_EQ(animator->stateTime(), kDt);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnored) {
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1);
    animator->setBool("Nope", true);
    // The name exists but the kind differs, so the call must not turn the bool on; otherwise the
    // tick below would go to Walk.
    animator->setTrigger("Walking");  // a bool, not a trigger
    animator->setFloat("Walking", 1);
    EXPECT_FALSE(animator->getBool("Nope"));
    EXPECT_FALSE(animator->getBool("Walking"));
    EXPECT_FALSE(animator->isTriggerSet("Walking"));
    tick();
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ConsoleReadsTheStateAsAReadOnlyProperty) {
    const TypeInfo* type = Registry::instance().find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldInfo* state = type->field("state");
    ASSERT_NE(state, nullptr);
    // A field without a setter is how the registry marks a property as read-only.
    EXPECT_FALSE(state->set);
    animator->setBool("Walking", true);
    tick();
    // formatValue puts quotes around strings, so they belong to the expected text.
    EXPECT_EQ(formatValue(state->get(*animator)), "\"Walk\"");
}

TEST_F(AnimatorTest, WithoutAGraphItLeavesTheSpriteAlone) {
    animator->graph = nullptr;
    // Set by hand, so any write by the animator during the ticks would replace it and show.
    renderer->sprite = lib.find<Sprite>("dead_0");
    tick(2);
    EXPECT_EQ(shown(), "dead_0");
    EXPECT_EQ(animator->currentState(), "");
    animator->setTrigger("Attack");  // harmless
}

}  // namespace
