/*
 * Tests the archer's bow from pointer input to the arrow's arrival. Battlefield builds a small
 * scene in code and offers press, drag and release in world coordinates, each taking one frame.
 * While pressed over the mat, the crosshair follows the pointer and the archer turns towards it; a
 * release there fires at the crosshair, starts the reload and shows its bar, and the arrow then
 * flies a fixed distance per frame until it arrives, is destroyed or the reload ends. The last
 * test repeats the shot in a scene loaded from fixture content, against goblins.
 */
#include "ranged/PlayInputController.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameplayController.hpp"
#include "battle/Projectile.hpp"
#include "core/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"
#include "ranged/CrossHairBounds.hpp"
#include "ranged/PlayerAnim.hpp"
#include "ranged/PointAndShoot.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "ranged/RangedFixture.hpp"
#include "sound/AudioManager.hpp"
#include "units/EnemyController.hpp"

using namespace engine;
using namespace hillhold;
using ranged_fixture::box;

namespace {

constexpr double kFrame = 0.02;
constexpr float kDeg = 57.29578f;

// A battlefield seen by a camera 40 units high: the shootable mat on the right
// (x -15..35, y -18..18), a HUD area on the left (x -35..-15), the archer on the castle at
// (-30, 10) with its arrow spawn point one unit ahead of it, the crosshair kept in
// x -24.3..30, y -15..15.
struct Battlefield {
    World world;
    std::unique_ptr<AnimatorGraph> archerGraph = ranged_fixture::triggerGraph({"Shot"});
    std::unique_ptr<AnimatorGraph> arrowGraph = ranged_fixture::triggerGraph({"Hit"});
    // The lambda keeps this, and the components below keep addresses of members, so a Battlefield
    // has to stay where it was constructed rather than be copied or moved.
    ranged_fixture::CodeTemplate arrow{"Arrow", [this](World& w, Transform* parent) -> GameObject& {
                                           GameObject& go = w.createObject("Arrow", parent);
                                           go.setTag("Projectile");
                                           go.addComponent<SpriteRenderer>();
                                           go.addComponent<Animator>().graph = arrowGraph.get();
                                           box(go, {0.5f, 0.1f}, true);
                                           go.addComponent<Projectile>().projectileType =
                                               ProType::Player;
                                           go.addComponent<ProjectileAnim>();
                                           return go;
                                       }};
    AudioClip shootClip{"shoot.wav", 0.2f};

    Camera* camera = nullptr;
    GameplayController* battle = nullptr;
    GameObject* archer = nullptr;
    PlayInputController* bow = nullptr;
    GameObject* crosshair = nullptr;
    CrossHairBounds* bounds = nullptr;
    GameObject* reloadBar = nullptr;

    Battlefield() {
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 20;
        camera->viewport = Camera::kDefaultViewport;
        auto& aim = cam.addComponent<PointAndShoot>();

        GameObject& mat = world.createObject("Battlefield");
        mat.setTag("ShootMat");
        // A centre at x = 10 and a width of 50 span -15 to 35; the HUD at -25 with width 20 ends
        // where the mat begins.
        mat.transform().setPosition({10, 0});
        box(mat, {50, 36}, true);
        GameObject& hud = world.createObject("HUD");
        hud.setTag("Button Hub");
        hud.transform().setPosition({-25, 0});
        box(hud, {20, 36}, true);

        // The battle controller only as the holder of PlayerBought.
        GameObject& hub = world.createObject("Battle");
        battle = &hub.addComponent<GameplayController>();
        battle->setEnabled(false);
        battle->PlayerBought = true;

        GameObject& sound = world.createObject("Audio");
        auto& audio = sound.addComponent<AudioManager>();
        auto& source =
            world.createObject("GameCompletedAS", &sound.transform()).addComponent<AudioSource>();
        source.playOnAwake = false;
        audio.GameCompletedAS = &source;
        audio.PlayerShoot = &shootClip;

        GameObject& castle = world.createObject("Castle");
        castle.transform().setPosition({-30, 5});
        archer = &world.createObject("Archer", &castle.transform());
        // Together with the castle's (-30, 5) this gives the world position (-30, 10); the shot's
        // rotation is checked against the local value, its path against the world one.
        archer->transform().setLocalPosition({0, 5});
        archer->addComponent<Animator>().graph = archerGraph.get();
        archer->addComponent<PlayerAnim>();
        bow = &archer->addComponent<PlayInputController>();
        GameObject& spawn = world.createObject("Spawn", &archer->transform());
        spawn.transform().setLocalPosition({1, 0});
        spawn.transform().setLocalRotation(15);
        bow->spawnPoint = &spawn;
        bow->projectile = &arrow;

        crosshair = &world.createObject("CrossHair");
        // MinX is left out because the first frame sets it to -24.3.
        bounds = &crosshair->addComponent<CrossHairBounds>();
        bounds->MinY = -15;
        bounds->MaxY = 15;
        bounds->MaxX = 30;
        bow->CrossHair = crosshair;
        aim.crosshairs = crosshair;
        aim.player = archer;

        reloadBar = &world.createObject("ReloadBar");
        reloadBar->setActive(false);
        bow->ReloadBar = reloadBar;
    }

    Input& input() { return world.system<Input>(); }
    Vec2 screen(Vec2 p) const { return camera->worldToScreen(p); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    void press(Vec2 p) {
        input().queueDown(screen(p));
        frames();
    }
    void drag(Vec2 p) {
        input().queueMove(screen(p));
        frames();
    }
    void release(Vec2 p) {
        input().queueUp(screen(p));
        frames();
    }
    // Takes two frames, which matters wherever a test adds up reload time.
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    std::vector<Projectile*> arrows() { return world.findAll<Projectile>(); }
    // Clears the trigger after reading it, so a later call reports a recoil that happened in
    // between.
    bool recoiled() {
        Animator& a = *archer->getComponent<Animator>();
        const bool set = a.isTriggerSet("Shot");
        a.resetTrigger("Shot");
        return set;
    }
    int shootSounds() {
        int n = 0;
        for (const auto& p : world.system<AudioMixer>().nullBackend()->takePlays())
            n += p.clip == "shoot.wav";
        return n;
    }
};

void expectNear(Vec3 got, Vec3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

TEST(PlayInputControllerTest, ReadyFromTheSecondFrameAndAReleaseOverTheFieldFiresAtTheCrosshair) {
    Battlefield b;
    EXPECT_FALSE(b.bow->CanShoot);
    b.frames();
    EXPECT_TRUE(b.bow->CanShoot);
    EXPECT_FALSE(b.reloadBar->activeSelf());

    b.press({12, 0});
    expectNear(b.crosshair->transform().position(), {12, 0, 0});
    // Archer (-30, 10) to crosshair (12, 0) is 42 across and 10 down, about -13.4 degrees.
    EXPECT_NEAR(b.archer->transform().rotation(), std::atan2(0.f - 10, 12.f + 30) * kDeg, 1e-3);
    EXPECT_TRUE(b.arrows().empty());
    // Discards what was played so far, so the next count covers the release alone.
    b.shootSounds();

    b.release({12, 0});
    ASSERT_EQ(b.arrows().size(), 1u);
    EXPECT_TRUE(b.recoiled());
    EXPECT_EQ(b.shootSounds(), 1);
    expectNear(b.bow->enemyPos, {12, 0, 0});
    EXPECT_FALSE(b.bow->CanShoot);
    // The frame that fires sets the full reload time and takes nothing off it yet.
    EXPECT_FLOAT_EQ(b.bow->AttackCounter, 3);
    EXPECT_TRUE(b.reloadBar->activeSelf());

    // Made at the spawn point (turned with the archer) and flown one step in the same frame,
    // at 35 units a second.
    Transform& t = b.arrows()[0]->transform();
    // Read after the press and release, because the spawn point turns with the archer and is no
    // longer where it was built.
    const Vec2 spawn = b.bow->spawnPoint->transform().position().xy(), aim{12, 0};
    const Vec2 dir = (aim - spawn) * (1 / (aim - spawn).length());
    expectNear(t.position(), spawn + dir * (35 * 0.02f));
    // Turned by the angle from the archer's local position, not from the arrow.
    EXPECT_NEAR(t.rotation(), std::atan2(0.f - 5, 12.f - 0) * kDeg, 1e-3);
}

TEST(PlayInputControllerTest, ReleasesThatMustNotShootLeaveTheBowAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Battlefield&)> setup;
        // The point (0, 19) lies above the mat's upper edge at 18 but still in view, as the camera
        // sees up to 20.
        Vec2 at;
    } cases[] = {
        {"over a HUD area", [](Battlefield&) {}, {-20, 0}},
        {"over nothing", [](Battlefield&) {}, {0, 19}},
        {"before the archer is bought",
         [](Battlefield& b) { b.battle->PlayerBought = false; },
         {12, 0}},
        {"without a battle",
         [](Battlefield& b) { b.world.destroy(b.battle->gameObject()); },
         {12, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battlefield b;
        c.setup(b);
        b.frames(2);
        b.tap(c.at);
        EXPECT_TRUE(b.arrows().empty());
        EXPECT_FALSE(b.recoiled());
        EXPECT_EQ(b.shootSounds(), 0);
        // A shot would have put the counter at 3; here it has just run down past zero.
        EXPECT_LT(b.bow->AttackCounter, 0);
        EXPECT_TRUE(b.bow->CanShoot);
        EXPECT_FALSE(b.reloadBar->activeSelf());
    }
}

TEST(PlayInputControllerTest, AReleaseDuringTheReloadNeitherFiresNorRestartsIt) {
    Battlefield b;
    b.frames();
    b.tap({12, 0});
    b.frames(10);
    // Clears the first shot's trigger, so the check further down sees the second release alone.
    b.recoiled();
    const float left = b.bow->AttackCounter;
    b.tap({5, 5});
    EXPECT_EQ(b.arrows().size(), 1u);
    EXPECT_FALSE(b.recoiled());
    // The ignored tap lasts two frames, so the counter drops by 0.04 and does not jump back to 3.
    EXPECT_NEAR(b.bow->AttackCounter, left - 2 * 0.02f, 1e-4);

    // Three seconds after the shot the bow is ready again and fires.
    while (!b.bow->CanShoot) b.frames();
    EXPECT_FALSE(b.reloadBar->activeSelf());
    // The bow becomes ready in the frame that crosses zero, which leaves the counter at most one
    // 0.02 step away from it.
    EXPECT_NEAR(b.bow->AttackCounter, 0, 0.021);
    b.tap({5, 5});
    EXPECT_EQ(b.arrows().size(), 2u);
    EXPECT_TRUE(b.recoiled());
}

TEST(PlayInputControllerTest, BeforeTheArcherIsBoughtTheCrosshairAndAimStillFollow) {
    Battlefield b;
    b.battle->PlayerBought = false;
    b.frames();
    b.press({12, 0});
    b.drag({20, -5});
    expectNear(b.crosshair->transform().position(), {20, -5, 0});
    EXPECT_NEAR(b.archer->transform().rotation(), std::atan2(-5.f - 10, 20.f + 30) * kDeg, 1e-3);
}

TEST(PlayInputControllerTest, OverTheHudTheCrosshairFollowsButTheArcherKeepsItsAim) {
    Battlefield b;
    b.frames();
    b.press({12, 0});
    const float aimed = b.archer->transform().rotation();
    // x = -20 is on the HUD yet right of the crosshair's limit at -24.3, so nothing is clamped
    // here.
    b.drag({-20, 6});
    expectNear(b.crosshair->transform().position(), {-20, 6, 0});
    EXPECT_FLOAT_EQ(b.archer->transform().rotation(), aimed);
}

TEST(PlayInputControllerTest, ShotAimsWhereTheLateTickClampedTheCrosshairNotAtThePointer) {
    Battlefield b;
    b.frames();
    // On the mat, which reaches (35, 18), but outside the crosshair's limits of 30 and 15.
    b.press({34, 17});
    expectNear(b.crosshair->transform().position(), {30, 15, 0});
    b.release({34, 17});
    ASSERT_EQ(b.arrows().size(), 1u);
    expectNear(b.bow->enemyPos, {30, 15, 0});
}

TEST(PlayInputControllerTest, ArrowThatArrivesPlaysItsHitEveryFrameUntilTheReloadEnds) {
    Battlefield b;
    b.frames();
    b.tap({12, 0});
    Projectile& arrow = *b.arrows()[0];
    Animator& anim = *arrow.getComponent<Animator>();
    // The archer stands 43.17 units from the target and the spawn point is 1 unit along that line,
    // leaving 42.17. Sixty steps of 0.7 cover 42.0, so the 61st is the one that arrives.
    int flying = 0, resting = 0;
    // Resetting the trigger at the end of each pass means that it has to be set anew every frame
    // to be seen; a pass without it after the first hit fails the check on resting.
    while (!b.bow->CanShoot) {
        if (anim.isTriggerSet("Hit")) {
            ++resting;
            expectNear(arrow.transform().position(), {12, 0, 0}, 0);
        } else {
            ++flying;
            EXPECT_EQ(resting, 0) << "hit stopped before the reload ended";
        }
        anim.resetTrigger("Hit");
        b.frames();
    }
    // About 42 units at 0.7 a frame, then at rest for the rest of the 150 frames.
    EXPECT_EQ(flying, 60);
    EXPECT_GT(resting, 85);
    // Panim points to the arrow's animation once it has arrived; for an arrow that never arrives
    // it stays null, as the next test shows.
    EXPECT_EQ(b.bow->Panim.get(), arrow.getComponent<ProjectileAnim>());
    EXPECT_FALSE(anim.isTriggerSet("Hit"));
    b.frames(3);
    EXPECT_FALSE(anim.isTriggerSet("Hit"));
}

TEST(PlayInputControllerTest, ArrowAimedFarAwayStopsWhereItIsWhenTheReloadEnds) {
    Battlefield b;
    // Of the edges, begin sets MinX alone, so this wide right edge survives the first frame and
    // lets the crosshair go far off the mat.
    b.bounds->MaxX = 500;
    b.frames();
    b.press({12, 0});
    const Vec2 spawn = b.bow->spawnPoint->transform().position().xy();
    b.crosshair->transform().setPosition({spawn.x + 200, spawn.y, 0});
    // The pointer is released on the mat, while the shot goes to the crosshair moved by hand 200
    // units from the spawn point.
    b.release({12, 0});
    Projectile& arrow = *b.arrows()[0];
    Animator& anim = *arrow.getComponent<Animator>();
    while (!b.bow->CanShoot) {
        EXPECT_FALSE(anim.isTriggerSet("Hit"));
        b.frames();
    }
    const Vec3 stopped = arrow.transform().position();
    EXPECT_NEAR(stopped.y, spawn.y, 1e-4);
    // Three seconds at 35 units a second is 105, and the band up to 107 allows for a frame or two
    // more at 0.7 each.
    EXPECT_GT(stopped.x - spawn.x, 105);
    EXPECT_LT(stopped.x - spawn.x, 107);
    b.frames(10);
    expectNear(arrow.transform().position(), stopped, 0);
    EXPECT_FALSE(anim.isTriggerSet("Hit"));
    EXPECT_FALSE(b.bow->Panim);
}

TEST(PlayInputControllerTest, FlightEndsQuietlyWhenItsArrowIsDestroyed) {
    Battlefield b;
    b.frames();
    b.tap({12, 0});
    // The flight loses its arrow on the way; it has to stop by itself while the reload carries on.
    b.world.destroy(b.arrows()[0]->gameObject());
    b.frames(5);
    EXPECT_TRUE(b.arrows().empty());
    EXPECT_FALSE(b.bow->CanShoot);
}

TEST(PlayInputControllerTest, BowAndRecoilAreReachableByName) {
    const TypeInfo* bow = Registry::instance().find("PlayInputController");
    ASSERT_NE(bow, nullptr);
    for (const char* f :
         {"anim", "Panim", "projectile", "spawnPoint", "CrossHair", "enemyPos", "ProjetileSpeed",
          "CanShoot", "TimeBetweenAttacks", "AttackCounter", "ReloadBar"})
        EXPECT_NE(bow->field(f), nullptr) << f;
    ASSERT_NE(bow->op("CheckIfCanShoot"), nullptr);
    ASSERT_NE(bow->op("Shoot"), nullptr);

    Battlefield b;
    b.frames();
    b.crosshair->transform().setPosition({0, 0, 0});
    callOp(*b.bow, *bow->op("Shoot"), Value());
    EXPECT_EQ(b.arrows().size(), 1u);
    EXPECT_FALSE(b.bow->CanShoot);

    const TypeInfo* recoil = Registry::instance().find("PlayerAnim");
    ASSERT_NE(recoil, nullptr);
    EXPECT_NE(recoil->field("Anim"), nullptr);
    callOp(*b.archer->getComponent<PlayerAnim>(), *recoil->op("RecoilAnim"), Value());
    EXPECT_TRUE(b.recoiled());
}

// The fixture mission's own archer, arrow, crosshair and battlefield, with real goblins.
class PlayInputControllerSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the variable the fixture path is relative to the working directory.
        const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
        content.load(std::string(root ? root : ".") + "/tests/fixtures/battle");
        scenes.setContent(content);
        world.system<SettingsStore>().setInt("Energy", 150);
        scenes.loadScene(2);
        world.step(kFrame);
        camera = Camera::main(world);
        // A failed assertion in SetUp keeps the test body from running, so tap() can use the
        // camera without checking it.
        ASSERT_NE(camera, nullptr);
    }
    EnemyController& goblin(Vec3 at, int hp) {
        const Template* t = content.findTemplate("GoblinA");
        EXPECT_NE(t, nullptr);
        auto& e = *world.instantiate(*t, at).getComponent<EnemyController>();
        // Standing still, the goblins stay on the arrow's path.
        e.moveSpeed = 0;
        e.healthPoints = hp;
        return e;
    }
    void tap(Vec2 p) {
        world.system<Input>().queueDown(camera->worldToScreen(p));
        world.step(kFrame);
        world.system<Input>().queueUp(camera->worldToScreen(p));
        world.step(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    // Declared before the world, so it is destroyed after it; scenes in turn needs the world to
    // exist first.
    ContentLibrary content;
    World world;
    SceneManager& scenes = world.system<SceneManager>();
    Camera* camera = nullptr;
};

TEST_F(PlayInputControllerSceneTest, BoughtArcherShootsOneArrowThroughEveryGoblinInItsWay) {
    GameManager::instance->PlayerArrow = 2;
    // All three stand at y = 2.5, short of the target at x = 5, so the arrow meets them before it
    // stops.
    std::vector<EnemyController*> line = {&goblin({-2, 2.5f}, 1000), &goblin({0, 2.5f}, 1000),
                                          &goblin({2, 2.5f}, 1000)};
    tap({5, 2.5f});  // not bought yet
    EXPECT_TRUE(world.findAll<Projectile>().empty());

    GameplayController::instance->BuyPlayer(10);
    frames(2);
    tap({5, 2.5f});
    const auto arrows = world.findAll<Projectile>();
    ASSERT_EQ(arrows.size(), 1u);
    Ref<Projectile> arrow(arrows[0]);
    frames(30);
    ASSERT_TRUE(arrow);
    // Each has lost 200 of its 1000, so the first goblins did not stop the arrow.
    for (EnemyController* e : line) EXPECT_EQ(e->healthPoints, 800);
    EXPECT_EQ(arrow->getComponent<SpriteRenderer>()->sortingLayerName, "Dead");
    EXPECT_NEAR(arrow->transform().position().x, 5, 1e-4);

    // The HUD strip blocks the next shot even once the bow is ready again.
    frames(150);
    // Asserted before the tap, so that a missing second arrow is down to the HUD strip and not to
    // the reload.
    ASSERT_TRUE(world.find("Player")->getComponent<PlayInputController>()->CanShoot);
    tap({0, -4.6f});
    EXPECT_EQ(world.findAll<Projectile>().size(), 1u);
}

}  // namespace
