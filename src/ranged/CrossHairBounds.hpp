#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// Keeps the crosshair inside the shootable rectangle, after everything that moved it this
// frame.
class CrossHairBounds : public engine::Component {
  public:
    static inline engine::Ref<CrossHairBounds> instance;

    float MinY = 0;
    float MaxY = 0;
    float MinX = 0;
    float MaxX = 0;
    bool inBounds = false;

    void init() override;
    void begin() override;
    void lateTick() override;

    void MakeInstance();
    void Bounds();
    void NotInBounds();
};

}  // namespace hillhold
