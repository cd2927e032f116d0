#include "ranged/Tower.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Projectile.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "ranged/RangedFixture.hpp"
#include "ranged/TowerAnim.hpp"
#include "units/EnemyController.hpp"
#include "units/fixtures/BattleFixture.hpp"

using namespace engine;
using hillhold::EnemyController;
using hillhold::Tower;

namespace {

// A power of two, so counters reach 0 exactly on the frame the arithmetic says.
constexpr double kStep = 1.0 / 64;

// A live battle with standing enemies (no paths, no castle) and towers built in code: an
// archer at the given point with its spawn point one unit above, firing arrows that record
// themselves.
class TowerTest : public battle_fixture::BattleTest {
  protected:
    ~TowerTest() override { world.clearScene(); }  // before the graphs and clips below go

    Tower& tower(Vec3 at, float radius = 5, float every = 1, float speed = 10) {
        GameObject& go = world.createObject("Tower");
        go.transform().setPosition(at);
        go.addComponent<Animator>().graph = towerGraph.get();
        go.addComponent<hillhold::TowerAnim>();
        auto& source = go.addComponent<AudioSource>();
        source.playOnAwake = false;
        GameObject& spawn = world.createObject("Spawn", &go.transform());
        spawn.transform().setLocalPosition({0, 1});
        spawn.transform().setLocalRotation(30);
        auto& t = go.addComponent<Tower>();
        t.AttackRadius = radius;
        t.TimeBetweenAttacks = every;
        t.ProjetileSpeed = speed;
        t.Projectile = &arrow;
        t.spawnPoint = &spawn;
        t.audioClip = &shotClip;
        t.audioSource = &source;
        return t;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
    // Frames until the next arrow is made, or none within the limit.
    std::optional<int> framesToNextShot(int limit) {
        const size_t before = arrows.size();
        for (int i = 1; i <= limit; ++i) {
            world.step(kStep);
            if (arrows.size() > before) return i;
        }
        return std::nullopt;
    }

    static bool shootTriggered(const Tower& t) {
        return t.getComponent<Animator>()->isTriggerSet("Shoot");
    }
    static Animator& hitAnim(const Ref<GameObject>& arrow) {
        return *arrow->getComponent<Animator>();
    }

    std::unique_ptr<AnimatorGraph> towerGraph = ranged_fixture::triggerGraph({"Shoot"});
    std::unique_ptr<AnimatorGraph> arrowGraph = ranged_fixture::triggerGraph({"Hit"});
    AudioClip shotClip{"towerShot", 0.1f};
    std::vector<Ref<GameObject>> arrows;  // every arrow made, in order
    ranged_fixture::CodeTemplate arrow{
        "TowerArrow", [this](World& w, Transform* parent) -> GameObject& {
            GameObject& go = w.createObject("TowerArrow", parent);
            go.setTag("Projectile");
            go.addComponent<SpriteRenderer>();
            go.addComponent<Animator>().graph = arrowGraph.get();
            ranged_fixture::box(go, {0.3f, 0.1f}, true);
            go.addComponent<hillhold::Projectile>().attackStrength = 1;
            go.addComponent<hillhold::ProjectileAnim>();
            arrows.emplace_back(&go);
            return go;
        }};
};

TEST_F(TowerTest, TargetsTheNearestLivingEnemyWithinReachTheEarlierRegisteredOnATie) {
    struct Foe {
        Vec3 at;
        bool dead = false;
    };
    struct Case {
        const char* what;
        std::vector<Foe> foes;  // registered in this order
        int expected;           // index of the target, -1 for none
    };
    const float beyond = std::nextafter(5.0f, 10.0f);
    const std::vector<Case> cases = {
        {"exactly at the radius along an axis", {{{5, 0}}}, 0},
        {"exactly at the radius on a diagonal", {{{3, -4}}}, 0},
        {"a hair beyond the radius", {{{beyond, 0}}}, -1},
        {"equal distances: the first registered", {{{0, 4}}, {{-4, 0}}, {{4, 0}}}, 0},
        {"a nearer one registered later", {{{4, 0}}, {{0, -2}}}, 1},
        {"the dead are skipped", {{{1, 0}, true}, {{4, 0}}}, 1},
        {"only the dead in reach", {{{1, 0}, true}, {{9, 0}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EnemyController*> foes;
        for (const Foe& f : c.foes) {
            EnemyController& e = enemy(f.at);
            e.isDead = f.dead;
            foes.push_back(&e);
        }
        Tower& t = tower({0, 0});
        steps(1);
        EnemyController* want = c.expected < 0 ? nullptr : foes[size_t(c.expected)];
        EXPECT_EQ(t.targetEnemy.get(), want);
        EXPECT_EQ(arrows.size(), want ? 1u : 0u);
        if (want) {
            EXPECT_EQ(t.enemyPos.xy(), want->transform().position().xy());
        }

        for (EnemyController* e : foes) world.destroy(e->gameObject());
        world.destroy(t.gameObject());
        for (const Ref<GameObject>& a : arrows)
            if (a) world.destroy(*a);
        arrows.clear();
        battle->EnemyList.clear();
        steps(1);
    }
}

// Enough enemies for the shared neighbourhood query to use its grid: every choice must still
// be the one a scan of the registry in order gives.
TEST_F(TowerTest, InACrowdTheChoiceIsThePlainScans) {
    for (int i = 0; i < 60; ++i) {
        EnemyController& e = enemy({float((i * 7) % 13 - 6), float((i * 5) % 11 - 5)});
        e.isDead = i % 4 == 0;
    }
    std::vector<Tower*> towers = {&tower({0, 0}), &tower({1, 1}, 2.5f), &tower({-3, 2}, 4)};
    for (Tower* t : towers) t->TimeBetweenAttacks = 100;
    auto scan = [&](const Tower& t) -> EnemyController* {
        EnemyController* best = nullptr;
        float bestDistance = INFINITY;
        for (const auto& e : battle->EnemyList) {
            if (!e || e->isDead) continue;
            const float d = planarDistance(e->transform().position(), t.transform().position());
            if (d <= t.AttackRadius && d < bestDistance) {
                bestDistance = d;
                best = e.get();
            }
        }
        return best;
    };
    steps(1);
    ASSERT_EQ(battle->EnemyList.size(), 60u);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        for (Tower* t : towers) {
            EnemyController* held = t->targetEnemy.get();
            EXPECT_EQ(held && !held->isDead ? held : nullptr, scan(*t));
        }
        for (Tower* t : towers)  // each replaced in the next frame
            if (t->targetEnemy) t->targetEnemy->isDead = true;
        steps(1);
    }
}

TEST_F(TowerTest, ALostTargetIsReplacedTheNextFrameADeadOneAtOnceEvenWhileCoolingDown) {
    EnemyController& first = enemy({2, 0});
    EnemyController& second = enemy({4, 0});
    EnemyController& third = enemy({-4.5f, 0});
    Tower& t = tower({0, 0}, 5, 10);
    steps(1);
    ASSERT_EQ(t.targetEnemy.get(), &first);
    ASSERT_EQ(arrows.size(), 1u);

    // Dead but still standing in the scene: the next one is chosen in the same frame.
    first.isDead = true;
    steps(1);
    EXPECT_EQ(t.targetEnemy.get(), &second);
    EXPECT_FALSE(t.IsAttacking);

    // Walked out of reach: dropped this frame, the other one in reach taken on the next.
    second.transform().setPosition({5.5f, 0});
    steps(1);
    EXPECT_EQ(t.targetEnemy.get(), nullptr);
    steps(1);
    EXPECT_EQ(t.targetEnemy.get(), &third);
    EXPECT_EQ(arrows.size(), 1u) << "still cooling down";
}

TEST_F(TowerTest, AReadyTowerFiresOnTheFrameItFindsATargetThenWaitsItsTime) {
    Tower& t = tower({0, 0}, 5, 0.5f);
    steps(3 * 64);
    EXPECT_TRUE(t.IsAttacking);
    EXPECT_FLOAT_EQ(t.AttackCounter, -3);
    EXPECT_TRUE(arrows.empty());
    plays();

    EnemyController& foe = enemy({0, 3});
    steps(1);  // the enemy begins and registers, the tower takes it and fires
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(t.targetEnemy.get(), &foe);
    EXPECT_FALSE(t.IsAttacking);
    EXPECT_FLOAT_EQ(t.AttackCounter, 0.5f);
    EXPECT_TRUE(shootTriggered(t));
    EXPECT_EQ(plays(), std::vector<std::string>{"towerShot"});
    // Made with the spawn point's rotation, turned towards the target at once.
    EXPECT_NEAR(arrows[0]->transform().rotation(), 90, 1e-4);

    EXPECT_EQ(framesToNextShot(100), 32);
    EXPECT_EQ(framesToNextShot(100), 32);
    EXPECT_EQ(t.enemyPos.xy(), foe.transform().position().xy());
}

TEST_F(TowerTest, ArrowsFlyStraightToTheTargetAndHurtIt) {
    EnemyController& foe = enemy({3, 3}, 1, 20);
    Tower& t = tower({0, 0}, 5, 10, 10);
    steps(1);
    ASSERT_EQ(arrows.size(), 1u);
    const Ref<GameObject> shot = arrows[0];

    // One step of 10 / 64 along the line from the spawn point (0, 1) to (3, 3), pointing the
    // way from the tower to the target; depth flattened.
    const float step = 10.0f / 64;
    const Vec3 p = shot->transform().position();
    EXPECT_NEAR(p.x, 3 / std::sqrt(13.0f) * step, 1e-5);
    EXPECT_NEAR(p.y, 1 + 2 / std::sqrt(13.0f) * step, 1e-5);
    EXPECT_EQ(p.z, 0);
    EXPECT_NEAR(shot->transform().rotation(), 45, 1e-4);

    // An arrow at archer level 0 deals 4; it goes once it has hit.
    steps(40);
    EXPECT_EQ(foe.healthPoints, 16);
    EXPECT_FALSE(shot);

    // The tower turns to where its last shot went.
    t.transform().setRotation(0);
    t.ShootScreenButton();
    EXPECT_EQ(t.target, t.enemyPos);
    EXPECT_NEAR(t.transform().rotation(), 45, 1e-4);
}

TEST_F(TowerTest, AnArrowLandsWhereTheEnemyStoodAndStaysThereThoughLaterShotsGoElsewhere) {
    EnemyController& foe = enemy({4, 0}, 1, 20);
    Tower& t = tower({0, 0}, 5, 0.25f, 2);
    steps(1);
    ASSERT_EQ(arrows.size(), 1u);
    const Ref<GameObject> first = arrows[0];
    // It walks away; the next shots go to its new place, the first flies on to the old one.
    foe.transform().setPosition({0, 4.5f});
    steps(64);
    ASSERT_GT(arrows.size(), 1u);
    EXPECT_EQ(t.enemyPos.xy(), (Vec2{0, 4.5f}));

    steps(100);  // about 4.1 units at 2 per second
    ASSERT_TRUE(first) << "it touched nothing, so nothing removed it";
    // Let go on the first step that brings it within 0.1 of the old point, on the line there.
    const Vec3 landed = first->transform().position();
    const float left = planarDistance(landed, {4, 0});
    EXPECT_LT(left, 0.1f);
    EXPECT_GE(left, 0.1f - 2.0f / 64);
    EXPECT_NEAR(landed.x + 4 * landed.y, 4, 1e-4);
    EXPECT_TRUE(hitAnim(first).isTriggerSet("Hit"));

    // It stays there and asks for the hit only once.
    hitAnim(first).resetTrigger("Hit");
    steps(10);
    EXPECT_EQ(first->transform().position(), landed);
    EXPECT_FALSE(hitAnim(first).isTriggerSet("Hit"));
}

}  // namespace
