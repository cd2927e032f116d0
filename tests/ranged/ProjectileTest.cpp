/*
 * Checks a shot's damage, its contact with enemies, how it is drawn and when it goes, along with
 * the animation and sound calls of its companion component. Shots are built from code templates
 * with their fields set, then a world step runs their begin, which replaces the template damage
 * with one looked up from the profile's upgrade levels. Tests then place shot and enemy on top of
 * each other, step again, and read the damage from the enemy's record and the state from the
 * shot's sprite. Times are counted in fixed steps, so the number of frames between two checks is
 * part of what is tested.
 */
#include "battle/Projectile.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "ranged/RangedFixture.hpp"
#include "sound/AudioManager.hpp"

using namespace engine;
using hillhold::AudioManager;
using hillhold::GameManager;
using hillhold::Projectile;
using hillhold::ProjectileAnim;
using hillhold::ProType;
using ranged_fixture::box;
using ranged_fixture::CodeTemplate;

namespace {

constexpr double kFrame = 0.02;  // one fixed step per frame

// Stands in for an enemy: takes what a touching projectile would deal, as enemies do.
struct Target : Component {
    // One entry for each contact that began with a tagged projectile, so the length shows repeated
    // hits as well as the damage.
    std::vector<int> hits;
    void contactBegin(Collider2D& other) override {
        // The tag is asked before the component, so a shot with another tag leaves no entry even
        // though it carries a Projectile.
        if (!other.gameObject().compareTag("Projectile")) return;
        if (auto* p = other.gameObject().getComponent<Projectile>())
            hits.push_back(p->AttackStrength());
    }
};

class ProjectileTest : public ::testing::Test {
  protected:
    ProjectileTest() { profile = &world.createObject("Profile").addComponent<GameManager>(); }

    // A shot made from its template, as shooters make them: fields are set before init.
    GameObject& shot(ProType kind, int templateStrength, Vec3 at = {100, 100},
                     std::string tag = "Projectile") {
        // A deque keeps its earlier elements in place when it grows at the end, so templates
        // already used stay valid. The lambda copies kind, strength and tag because it is stored
        // beyond this call.
        auto& t = templates.emplace_back("Shot", [=](World& w, Transform* parent) -> GameObject& {
            GameObject& go = w.createObject("Shot", parent);
            go.setTag(tag);
            auto& r = go.addComponent<SpriteRenderer>();
            // Layer and order differ from the "Dead" and 0 that a spent shot gets, so a change of
            // either one shows.
            r.sortingLayerName = "Projectiles";
            r.sortingOrder = 7;
            box(go, {0.2f, 0.2f}, true);
            auto& p = go.addComponent<Projectile>();
            p.projectileType = kind;
            p.attackStrength = templateStrength;
            return go;
        });
        return world.instantiate(t, at);
    }
    // The solid box reaches 0.5 to each side of its centre, and the shot's trigger box 0.1. Tests
    // choose their distances by these sizes.
    Target& enemy(Vec3 at, const std::string& tag = "Enemy") {
        GameObject& go = world.createObject(tag);
        go.setTag(tag);
        go.transform().setPosition(at);
        box(go, {1, 1}, false);
        return go.addComponent<Target>();
    }
    // The object must have a SpriteRenderer, as the pointer is not checked.
    static const SpriteRenderer& look(GameObject& go) { return *go.getComponent<SpriteRenderer>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    World world;
    GameManager* profile = nullptr;
    std::deque<CodeTemplate> templates;
};

// The template strength is 7 in every row, so an expected 7 means that the level had no damage of
// its own. An Arrow at level 3 gets 20, but at 6 or -1 it keeps 7. Level 0 differs by kind: it
// gives Arrow 4 and Player 50, while Bolt, LongBow and Red keep 7.
TEST_F(ProjectileTest, BeginFixesDamageFromTheKindsOwnLevelOrKeepsTheTemplateValue) {
    struct Case {
        ProType kind;
        // A pointer to member, so that each row names the profile field its kind should read.
        int GameManager::*level;
        int value;
        int expected;
    } cases[] = {
        {ProType::Arrow, &GameManager::Archer, 0, 4},
        {ProType::Arrow, &GameManager::Archer, 3, 20},
        {ProType::Arrow, &GameManager::Archer, 5, 150},
        {ProType::Arrow, &GameManager::Archer, 6, 7},
        {ProType::Arrow, &GameManager::Archer, -1, 7},
        {ProType::Bolt, &GameManager::Crossbow, 0, 7},
        {ProType::Bolt, &GameManager::Crossbow, 1, 50},
        {ProType::Bolt, &GameManager::Crossbow, 5, 600},
        {ProType::LongBow, &GameManager::Longbow, 0, 7},
        {ProType::LongBow, &GameManager::Longbow, 3, 225},
        {ProType::Red, &GameManager::Red, 0, 7},
        {ProType::Red, &GameManager::Red, 4, 15},
        {ProType::Player, &GameManager::PlayerArrow, 0, 50},
        {ProType::Player, &GameManager::PlayerArrow, 4, 300},
        {ProType::Player, &GameManager::PlayerArrow, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " level " << c.value);
        // Every other kind at level 2, so a lookup of the wrong level shows.
        for (int GameManager::*f :
             {&GameManager::Archer, &GameManager::Crossbow, &GameManager::Longbow,
              &GameManager::Red, &GameManager::PlayerArrow})
            profile->*f = 2;
        // Must follow the loop above, which has just set this field to 2 along with the others.
        profile->*c.level = c.value;
        // Made only after the levels are set, because the step that follows fixes the damage for
        // good.
        GameObject& go = shot(c.kind, 7);
        frames(1);
        EXPECT_EQ(go.getComponent<Projectile>()->AttackStrength(), c.expected);
        world.destroy(go);
    }
}

TEST_F(ProjectileTest, StrengthStaysAsFixedAtBeginAndWithoutAProfileTheTemplateValueStays) {
    profile->Archer = 1;
    // Begins at level 1 and so holds 8. The upgrade to 5 reaches only the later arrow, which gets
    // 150.
    Projectile& early = *shot(ProType::Arrow, 7).getComponent<Projectile>();
    frames(1);
    profile->Archer = 5;  // bought while the arrow flies
    frames(1);
    Projectile& late = *shot(ProType::Arrow, 7).getComponent<Projectile>();
    frames(1);
    EXPECT_EQ(early.AttackStrength(), 8);
    EXPECT_EQ(late.AttackStrength(), 150);

    // The step after this lets the removal take effect before the next shot begins and looks for a
    // profile.
    world.destroy(profile->gameObject());
    frames(1);
    Projectile& orphan = *shot(ProType::Arrow, 7).getComponent<Projectile>();
    frames(1);
    EXPECT_EQ(orphan.AttackStrength(), 7);
}

TEST_F(ProjectileTest, TowerShotHurtsEveryEnemyItOverlapsThenGoesAfterTwoHundredthsOfASecond) {
    profile->Archer = 2;
    // The default position (100, 100) keeps the shot away from the enemies while it begins, so the
    // contact happens in a step the test picks.
    GameObject& go = shot(ProType::Arrow, 7);
    Ref<GameObject> alive(go);
    frames(1);
    Target& a = enemy({0, 0});
    // The enemies cover x from -0.5 to 0.5 and from -0.2 to 0.8. The shot put at 0.15 covers 0.05
    // to 0.25, inside both, so both contacts begin in the same step.
    Target& b = enemy({0.3f, 0});
    frames(1);
    go.transform().setPosition({0.15f, 0, 0});
    frames(1);
    EXPECT_EQ(a.hits, std::vector<int>{15});
    EXPECT_EQ(b.hits, std::vector<int>{15});
    // The delay of 0.02 seconds equals one frame: the shot outlives the step of the contact,
    // already drawn dead, and is gone after the next one.
    ASSERT_TRUE(alive);
    EXPECT_EQ(look(go).sortingLayerName, "Dead");
    EXPECT_EQ(look(go).sortingOrder, 0);
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(ProjectileTest, PlayersArrowPassesThroughEveryEnemyAndIsDrawnDeadFromTheFirst) {
    profile->PlayerArrow = 1;
    GameObject& go = shot(ProType::Player, 7, {-3, 0});
    Ref<GameObject> alive(go);
    // Enemies stand 3 apart and are 1 wide, so the arrow touches one at a time. The start at x =
    // -3 touches none of them.
    std::vector<Target*> line = {&enemy({0, 0}), &enemy({3, 0}), &enemy({6, 0})};
    frames(2);
    for (int i = 0; i < 3; ++i) {
        go.transform().setPosition({3.0f * i, 0, 0});
        frames(1);
        EXPECT_EQ(look(go).sortingLayerName, "Dead");
        EXPECT_EQ(look(go).sortingOrder, 0);
    }
    // Five frames are 0.1 seconds, well beyond the 0.02 after which a tower shot would be gone.
    // One entry of 100 for each enemy, the value of level 1, shows that being drawn dead does not
    // stop later hits.
    frames(5);
    ASSERT_TRUE(alive);
    for (Target* t : line) EXPECT_EQ(t->hits, std::vector<int>{100});
}

TEST_F(ProjectileTest, TaggedShotIsDrawnDeadAfterOneAndAHalfSecondsUntaggedOneNever) {
    GameObject& tagged = shot(ProType::Arrow, 7);
    GameObject& plain = shot(ProType::Arrow, 7, {100, 100}, "Untagged");
    frames(1);  // begin
    // The two long steps bracket the limit of 1.5 seconds: after 1.4 the look is unchanged, after
    // 1.6 in all it has switched.
    world.step(1.4);
    EXPECT_EQ(look(tagged).sortingLayerName, "Projectiles");
    world.step(0.2);
    EXPECT_EQ(look(tagged).sortingLayerName, "Dead");
    EXPECT_EQ(look(tagged).sortingOrder, 0);
    world.step(5);
    EXPECT_EQ(look(plain).sortingLayerName, "Projectiles");
    EXPECT_EQ(look(plain).sortingOrder, 7);
}

TEST_F(ProjectileTest, UntaggedShotHurtsNobodyButStillDiesOnAnEnemy) {
    // The shot's tag decides only whether the enemy takes damage; its end on contact depends on
    // the enemy's tag.
    GameObject& go = shot(ProType::Arrow, 7, {0, 0}, "Untagged");
    Ref<GameObject> alive(go);
    frames(1);
    Target& t = enemy({0, 0});
    frames(1);
    EXPECT_TRUE(t.hits.empty());
    EXPECT_EQ(look(go).sortingLayerName, "Dead");
    frames(2);
    EXPECT_FALSE(alive);
}

TEST_F(ProjectileTest, TouchingAnythingButAnEnemyChangesNothing) {
    for (const char* tag : {"Waypoint", "Guard", "Castle", "Projectile", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject& go = shot(ProType::Arrow, 7, {0, 0});
        Ref<GameObject> alive(go);
        frames(1);
        Target& other = enemy({0, 0}, tag);
        // Three frames are more than a shot survives after touching an enemy, so being alive here
        // means that no removal was started.
        frames(3);
        ASSERT_TRUE(alive);
        EXPECT_EQ(look(go).sortingLayerName, "Projectiles");
        EXPECT_EQ(look(go).sortingOrder, 7);
        // Both objects stand at the origin and must be gone before the next case, or its new shot
        // would touch them.
        world.destroy(go);
        world.destroy(other.gameObject());
        frames(1);
    }
}

// A shot made on top of an enemy touches it in the next fixed step, before its own begin.
TEST_F(ProjectileTest, ShotMadeOnAnEnemyDealsItsUpgradedDamageInItsFirstStep) {
    profile->Archer = 4;
    Target& t = enemy({0, 0});
    frames(1);
    GameObject& go = shot(ProType::Arrow, 7, {0, 0});
    Ref<GameObject> alive(go);
    frames(1);
    // Level 4 gives 50. A 7 here would mean that the contact had read the template value before
    // the profile was asked.
    EXPECT_EQ(t.hits, std::vector<int>{50});
    EXPECT_EQ(look(go).sortingLayerName, "Dead");
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(ProjectileTest, RegisteredNamesReachTheDamageAndTheHitAnimation) {
    const TypeInfo* p = Registry::instance().find("Projectile");
    ASSERT_NE(p, nullptr);
    for (const char* f : {"attackStrength", "projectileType", "sortingLayer", "DeadSortingLayer",
                          "AttackStrength", "ProjectileType"})
        EXPECT_NE(p->field(f), nullptr) << f;
    // The order of the names is the numeric value of each kind, so Red is 3, as the read through
    // ProjectileType below confirms.
    EXPECT_EQ(p->field("projectileType")->type.enumNames,
              (std::vector<std::string>{"Arrow", "Bolt", "LongBow", "Red", "Player"}));
    // The registered AttackStrength can be read but has no setter; attackStrength is the separate
    // template field.
    EXPECT_FALSE(p->field("AttackStrength")->set);

    auto graph = ranged_fixture::triggerGraph({"Hit"});
    GameObject& go = shot(ProType::Red, 7);
    go.addComponent<Animator>().graph = graph.get();
    auto& driver = go.addComponent<ProjectileAnim>();
    EXPECT_EQ(*p->field("ProjectileType")->get(*go.getComponent<Projectile>()).get<int>(), 3);

    const TypeInfo* a = Registry::instance().find("ProjectileAnim");
    ASSERT_NE(a, nullptr);
    // No step has run since the component was added, so the operation has to reach the Animator
    // without anything prepared in begin.
    callOp(driver, *a->op("ArrowHit"), Value());  // before begin too
    EXPECT_TRUE(go.getComponent<Animator>()->isTriggerSet("Hit"));
}

TEST_F(ProjectileTest, HitSoundPlaysTheArrowHitOfTheSoundHubWhenThereIsOne) {
    GameObject& go = shot(ProType::Arrow, 7);
    auto& driver = go.addComponent<ProjectileAnim>();
    // The same driver is used again once a hub exists, so finding none here must not be
    // remembered.
    driver.HitSound();  // no hub: nothing

    GameObject& hubObject = world.createObject("Audio");
    auto& hub = hubObject.addComponent<AudioManager>();
    auto& source = world.createObject("Source", &hubObject.transform()).addComponent<AudioSource>();
    // Without this the source could start a sound by itself and spoil the count below.
    source.playOnAwake = false;
    hub.playerAttackAudioSource = &source;
    AudioClip clip("hit.wav", 0.3f);
    hub.ArrowHit = &clip;
    // Taking the list also empties it, so the single play found later can only come from HitSound.
    world.system<AudioMixer>().nullBackend()->takePlays();
    driver.HitSound();
    auto plays = world.system<AudioMixer>().nullBackend()->takePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "hit.wav");
}

}  // namespace
