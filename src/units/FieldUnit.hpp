#pragma once

#include <cstdint>

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

namespace hillhold {

class AudioManager;
class GameManager;
class GameplayController;
class GameplayStats;

// What the units in the field (troops and enemies) share.
namespace units {

GameplayController* battle();
GameManager* profile();
AudioManager* sound();

// `v` held to the range of int.
int clampToInt(int64_t v);

// Adds `by` to one of the battle's unit counters and shows it.
void count(int GameplayStats::*counter, int by);

// True when the profile has the dead removed from the field; otherwise they stay as corpses.
bool corpsesDespawn();

// Depth follows height, so that a unit lower on the screen is drawn in front.
void keepDepthByHeight(engine::Component& unit);

// One planar step of `speed` times the frame's time towards `point`, not past it. The step
// drops depth to 0; keepDepthByHeight sets it again in the same tick.
void stepTowards(engine::Component& unit, float speed, engine::Vec3 point);

}  // namespace units

}  // namespace hillhold
