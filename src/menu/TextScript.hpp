#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The memorial line of the story scene, with the number of troops fallen.
class TextScript : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void begin() override;
};

}  // namespace hillhold
