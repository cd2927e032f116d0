#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/content/Template.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// The rock-fall spell of one battle: a rain of stones, one after another at random places
// along a horizontal line across the battlefield.
class StoneFall : public Singleton<StoneFall> {
  public:
    std::vector<const engine::Template*> stones;  // the stone templates
    int HowMany = 0;                              // stones per cast; begin sets it by level
    int NumberOfStones = 0;                       // stones are drawn from the first this many
    engine::Ref<engine::GameObject> MiddleOfMap;  // its height is the line stones appear on
    int StoneCounter = 0;                         // stones made in the current fall
    // Working state, set by code only (registered read-only).
    float waitingTime = 0;  // seconds between two stones
    float x_Spawn_Pos_Min = -21;
    float x_Spawn_Pos_Max = 10;

    void begin() override;

    void StartStoneFall();
    // Nothing in code calls it; the scene may.
    void ResetStats();

  private:
    engine::Routine spawnStones();
};

}  // namespace hillhold
