#pragma once

#include "platform/scene/Component.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// Leaves the current scene for another; leaving for anything but the menu first credits the
// battle's payout to the profile and saves.
class CutsceneController : public engine::Component {
  public:
    void LoadScene(int Scene);
    engine::Routine SaveBeforeLeave(int Scene);
};

}  // namespace hillhold
