#pragma once

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// On the battle camera: puts the crosshair under the pointer and turns the archer towards it.
// The bow reaches it through `instance`.
class PointAndShoot : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static inline engine::Ref<PointAndShoot> instance;

    ObjectRef crosshairs;
    ObjectRef player;
    ObjectRef outOfBounds;
    bool NotAllowed = true;
    float bulletSpeed = 60;
    engine::Vec3 target;

    void init() override;
    void begin() override;

    void MakeInstance();
    void moveMouse();
    void ShootScreenButton();
};

}  // namespace hillhold
