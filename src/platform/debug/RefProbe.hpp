#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {

// Holds a reference to an object and writes "[5] L target is none" in the first tick that
// finds it gone, to show a Ref turning to none when its target is destroyed.
class RefProbe : public Component {
  public:
    std::string label;  // empty: the object's path
    Ref<GameObject> target;

    void begin() override;
    void tick() override;

  private:
    bool held_ = false;
};

}  // namespace engine
