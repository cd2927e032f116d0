#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The castle's hit points, its life bar on the HUD, its three looks and the start of the
// defeat. Sits on the object tagged "Castle"; enemies that touch it call DealDamage.
class CastleHealth : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float Health = 0;  // from the castle level at begin; the scene's value for other levels
    ObjectRef CastleFull;
    ObjectRef CastleBroken;
    ObjectRef CastleDestroyed;
    ObjectRef Castlenest1;  // hidden one by one as extra build points are bought
    ObjectRef Castlenest2;
    ObjectRef Castlenest3;
    ObjectRef Castlenest4;

    void begin() override;

    void DealDamage(float Damage);
    void SubHealth(float amount);

    // Working state, set by code only (registered read-only).
    float PercentageHealth = 100;  // what the life bar is fed, 0 to 100
    float EnergyFraction = 0;      // hit points per percent
    int oneTime = 0;               // 1 once the defeat has started

  private:
    void lowerPercentage(float amount);
};

}  // namespace hillhold
