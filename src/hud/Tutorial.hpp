#pragma once

#include "platform/scene/Component.hpp"

namespace hillhold {

// Freezes the game the moment it begins, for a tutorial page that must be read first.
class Tutorial : public engine::Component {
  public:
    void begin() override;
};

}  // namespace hillhold
