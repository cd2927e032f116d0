#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

class GuardController;

// The third troop kind's statistics from the profile.
class Level3TroopDamage : public engine::Component {
  public:
    engine::Ref<GuardController> Guard;  // the troop on the same object

    void begin() override;
    // Writes the row once; the troop's begin calls it first so that its boost restores it.
    void WriteLevel();

  private:
    bool written_ = false;
};

}  // namespace hillhold
