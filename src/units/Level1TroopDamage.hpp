#pragma once

#include "core/Singleton.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

class GuardController;

// The first troop kind's statistics from the profile, written at init, before the troop's begin.
class Level1TroopDamage : public Singleton<Level1TroopDamage> {
  public:
    engine::Ref<GuardController> Guard;  // the troop on the same object

    void init() override;
    // Writes the row once.
    void WriteLevel();

  private:
    bool written_ = false;
};

}  // namespace hillhold
