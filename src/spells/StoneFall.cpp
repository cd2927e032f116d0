#include "spells/StoneFall.hpp"

#include <algorithm>

#include "core/ByLevel.hpp"
#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<StoneFall>("StoneFall")
        .field("stones", &StoneFall::stones)
        .field("HowMany", &StoneFall::HowMany)
        .field("NumberOfStones", &StoneFall::NumberOfStones)
        .field("MiddleOfMap", &StoneFall::MiddleOfMap)
        .field("StoneCounter", &StoneFall::StoneCounter)
        .property<float>("waitingTime", [](const StoneFall& s) { return s.waitingTime; })
        .property<float>("x_Spawn_Pos_Min", [](const StoneFall& s) { return s.x_Spawn_Pos_Min; })
        .property<float>("x_Spawn_Pos_Max", [](const StoneFall& s) { return s.x_Spawn_Pos_Max; })
        .op("StartStoneFall", &StoneFall::StartStoneFall)
        .op("ResetStats", &StoneFall::ResetStats);

namespace {

constexpr float kStoneGap = 0.1f;
constexpr double kSettleTime = 1;  // from the last stone to a ready counter

// Stones per cast by rock-fall level; 0 for a level the table does not list.
int stonesFor(int level) {
    static constexpr int kByLevel[] = {35, 40, 50, 60, 75};
    return byLevel(kByLevel, level, 0);
}

}  // namespace

void StoneFall::begin() {
    const GameManager* gm = GameManager::instance.get();
    if (const int count = gm ? stonesFor(gm->StoneFall) : 0; count > 0) {
        waitingTime = kStoneGap;
        HowMany = count;
    }
}

void StoneFall::StartStoneFall() {
    startRoutine(spawnStones());
}

void StoneFall::ResetStats() {
    StoneCounter = 0;
}

// Each run makes at most one stone and hands over to a fresh run; the runs around the last
// stone each set the counter back a second later.
engine::Routine StoneFall::spawnStones() {
    const float y = MiddleOfMap ? MiddleOfMap->transform().position().y : 0;
    const float x = world().random().range(x_Spawn_Pos_Min, x_Spawn_Pos_Max);
    if (StoneCounter < HowMany) {
        // Never past the list, however the scene sets NumberOfStones; an empty entry makes
        // no stone but still counts.
        const int pool = std::min(NumberOfStones, static_cast<int>(stones.size()));
        const int pick = world().random().range(0, pool);
        if (pick < static_cast<int>(stones.size()) && stones[static_cast<size_t>(pick)])
            instantiate(*stones[static_cast<size_t>(pick)], {x, y, 0});
        StoneCounter += 1;
        co_await engine::seconds(waitingTime);
        startRoutine(spawnStones());
    }
    if (StoneCounter == HowMany) {
        co_await engine::seconds(kSettleTime);
        StoneCounter = 0;
    }
}

}  // namespace hillhold
