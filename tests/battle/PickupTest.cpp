/*
 * Checks how coins and energy drops are collected by a press, or vanish when left lying. Tests
 * create pickups, step one frame so that they begin, and then send taps through the camera and the
 * input queue, so a press goes from world point to screen point to the collider on top. Results
 * are read from the controller's coin count and energy, the sounds played, and whether a Ref to
 * the pickup still holds, since it turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Coin.hpp"
#include "battle/EnergyDrop.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"
#include "units/fixtures/BattleFixture.hpp"

using namespace engine;
using battle_fixture::BattleTest;
using battle_fixture::kDt;

namespace {

enum class Kind { Coin, Energy };

class PickupTest : public BattleTest {
  protected:
    PickupTest() {
        GameObject& cam = world.createObject("Main Camera");
        // The tag marks this as the main camera, and tap() uses the same camera to turn world
        // points into screen points.
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        coins = &world.createObject("Coins Found").addComponent<Text>();
        battle->DisplayedMoneyFound = coins;
        world.step(kDt);
    }

    // A pickup as its template makes it: collider, sprite and component; it begins next frame.
    GameObject& pickup(Kind kind, Vec3 at = {1, 1}) {
        GameObject& go = world.createObject(kind == Kind::Coin ? "Coin" : "EnergyDrop");
        go.transform().setPosition(at);
        go.addComponent<Collider2D>().size = {0.5f, 0.5f};
        go.addComponent<SpriteRenderer>().sprite = &frame;
        if (kind == Kind::Coin)
            go.addComponent<hillhold::Coin>();
        else
            go.addComponent<hillhold::EnergyDrop>();
        return go;
    }
    // A tap at a world point, seen by the next frame.
    void tap(Vec3 at) {
        // Press and release are both queued before the single step, so the whole tap falls into
        // one frame.
        const Vec2 screen = camera->worldToScreen(at);
        world.system<Input>().queueDown(screen);
        world.system<Input>().queueUp(screen);
        world.step(kDt);
    }
    float despawnTime(const GameObject& go) {
        // Expects an object made by pickup(): whatever is not a coin is taken to be an energy
        // drop.
        if (auto* c = go.getComponent<hillhold::Coin>()) return c->DespawnTime;
        return go.getComponent<hillhold::EnergyDrop>()->DespawnTime;
    }

    Camera* camera = nullptr;
    Text* coins = nullptr;
};

TEST_F(PickupTest, ACoinPressedOnceCountsOneAtOnceAndIsGoneAfterATenthOfASecond) {
    Ref<GameObject> coin(pickup(Kind::Coin));
    world.step(kDt);
    // Off centre by 0.1 on both axes, yet still inside the collider of size 0.5.
    tap({1.1f, 0.9f});
    EXPECT_EQ(battle->moneyFound, 1);
    EXPECT_EQ(coins->text, "1");
    EXPECT_EQ(plays(), (std::vector<std::string>{"chaChing"}));
    // The two runs bracket the delay of a tenth of a second: the coin is still there after 0.08
    // and gone after 0.12.
    run(0.08);
    EXPECT_TRUE(coin);
    run(0.04);
    EXPECT_FALSE(coin);
}

TEST_F(PickupTest, APickupIsCollectedOnceHoweverOftenItIsPressed) {
    for (Kind kind : {Kind::Coin, Kind::Energy}) {
        SCOPED_TRACE(kind == Kind::Coin ? "coin" : "energy");
        battle->moneyFound = 0;
        battle->EnergyPercentage = 50;
        Ref<GameObject> p(pickup(kind));
        world.step(kDt);

        tap({1, 1});
        tap({1, 1});  // during the collection
        world.time().timeScale = 0;
        tap({1, 1});  // paused: the collection waits, presses are still tested
        tap({1, 1});
        // Ten times the collection delay passes in frames, but with a time scale of 0 no game time
        // does, so the pickup must still be there.
        run(1);
        EXPECT_TRUE(p);
        world.time().timeScale = 1;
        run(0.12);
        EXPECT_FALSE(p);

        EXPECT_EQ(battle->moneyFound, kind == Kind::Coin ? 1 : 0);
        // One energy drop takes 50 to 76. If a repeated press counted too, the value would end
        // higher.
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, kind == Kind::Coin ? 50 : 76);
        EXPECT_EQ(coins->text, kind == Kind::Coin ? "1" : "0");
    }
}

TEST_F(PickupTest, OnlyThePickupWhoseColliderIsReportedOnTopCollects) {
    GameObject& covered = pickup(Kind::Coin, {1, 1});
    GameObject& cover = tagged("ShootMat", "ShootMat", {1, 1}, 3);
    auto& coverSprite = cover.addComponent<SpriteRenderer>();
    coverSprite.sprite = &frame;
    coverSprite.sortingOrder = 5;
    Ref<GameObject> other(pickup(Kind::Coin, {-2, -2}));
    Ref<GameObject> missed(pickup(Kind::Energy, {3, -3}));
    world.step(kDt);

    tap({1, 1});    // the battlefield's collider is drawn above this coin
    tap({2, -2});   // nothing there
    tap({-2, -2});  // the other coin
    EXPECT_EQ(battle->moneyFound, 1);
    run(0.2);
    // Both coins carry the same name. Once the tapped one is gone, a search by name can find only
    // the covered coin, which proves that it survived the tap.
    EXPECT_TRUE(world.find("Coin") == &covered);
    EXPECT_FALSE(other);
    EXPECT_TRUE(missed);
}

TEST_F(PickupTest, AnEnergyPickupTopsUpToAFullBarAndOnAFullBarOnlyVanishes) {
    // A drop is worth 26 points, as the 50 to 76 above shows, so 90 would become 116 and is held
    // at 100. A bar already at 100 gains nothing and plays no sound, but the drop is still used
    // up.
    struct Case {
        float before, after;
        bool sound;
    } cases[] = {{90, 100, true}, {100, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        battle->Energy = 150;
        // 150 energy over 100 percent gives 1.5 per point: 90 percent is displayed as 135, and a
        // full bar as 150.
        battle->EnergyFraction = 1.5f;
        battle->EnergyPercentage = c.before;
        battle->DisplayEnergy = 1.5f * c.before;
        battle->moneyFound = 4;
        Ref<GameObject> p(pickup(Kind::Energy));
        world.step(kDt);
        // Reading the sounds also clears them, so the check after the tap sees only what the tap
        // caused.
        plays();
        tap({1, 1});
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, c.after);
        EXPECT_FLOAT_EQ(battle->DisplayEnergy, 150);
        EXPECT_EQ(plays(),
                  c.sound ? std::vector<std::string>{"energy"} : std::vector<std::string>{});
        EXPECT_EQ(coins->text, "4");  // the coin count is rewritten, unchanged
        run(0.12);
        EXPECT_FALSE(p);
    }
}

TEST_F(PickupTest, AnUncollectedPickupVanishesAfterItsDrawnTimeWithinFifteenToThirtySeconds) {
    std::vector<Ref<GameObject>> lying;
    for (int i = 0; i < 10; ++i) lying.emplace_back(&pickup(i % 2 ? Kind::Coin : Kind::Energy));
    world.step(kDt);
    std::vector<float> times;
    for (auto& p : lying) {
        times.push_back(despawnTime(*p));
        EXPECT_GE(times.back(), 15);
        EXPECT_LE(times.back(), 30);
    }
    EXPECT_NE(times[0], times[1]);

    // Paused, nothing vanishes.
    world.time().timeScale = 0;
    // Longer than the longest possible 30 seconds, so a timer that ignored the pause would have
    // removed them.
    run(40);
    for (auto& p : lying) EXPECT_TRUE(p);
    world.time().timeScale = 1;

    // Each one goes in the frame its time runs out.
    const double start = world.time().time;
    // -1 marks a pickup not yet seen to vanish. One that never goes keeps it and fails the
    // comparison below.
    std::vector<double> goneAt(lying.size(), -1);
    while (world.time().time - start < 31) {
        world.step(kDt);
        for (size_t i = 0; i < lying.size(); ++i)
            if (!lying[i] && goneAt[i] < 0) goneAt[i] = world.time().time - start;
    }
    // A pickup can vanish only on a frame, hence a tolerance of one frame, plus a little for
    // rounding.
    for (size_t i = 0; i < lying.size(); ++i) EXPECT_NEAR(goneAt[i], times[i], kDt + 1e-3) << i;
    EXPECT_EQ(battle->moneyFound, 0);
}

}  // namespace
