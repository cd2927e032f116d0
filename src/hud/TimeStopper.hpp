#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// The tutorial pause: a second into the scene the game freezes while the player reads the
// tutorial panel, until its continue button calls PlayTime. Hard mode skips the tutorial.
class TimeStopper : public engine::Component {
  public:
    // 0 until the pause has started, then 1; a scene sets any other value to switch it off.
    int ONlyOnceRetard = 0;
    engine::Ref<engine::GameObject> Tutorial;  // the tutorial panel

    void begin() override;

    void PlayTime();
    engine::Routine WaitTime();
};

}  // namespace hillhold
