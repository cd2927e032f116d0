#pragma once

#include "platform/scene/Component.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// What the pickups a slain enemy leaves share: a life of 15 to 30 s drawn at begin, and one
// collection on the first press on the pickup's own collider.
class Pickup : public engine::Component {
  public:
    float DespawnTime = 0;  // working state: drawn at begin

    void begin() override;
    void tick() override;

  protected:
    // How long a collected pickup stays before it goes.
    static constexpr double kCollectTime = 0.1;

    // Started at begin: waits DespawnTime, then the pickup goes.
    virtual engine::Routine expire() = 0;
    // Started on the first press: credits the pickup, then it goes after kCollectTime.
    virtual engine::Routine collect() = 0;

  private:
    bool collected_ = false;
};

}  // namespace hillhold
