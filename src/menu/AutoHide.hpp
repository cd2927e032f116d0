#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// A message that puts itself away: its object hides `Seconds` after it shows, or after the
// text of `Watch` (when set) last changed while it showed, so a new line gets its full time.
// Real time, not the game's: a paused game does not hold the message up.
class AutoHide : public engine::Component {
  public:
    float Seconds = 3;
    engine::Ref<engine::Text> Watch;

    void onEnable() override;
    void tick() override;

  private:
    double shown_ = 0;
    std::string seen_;
};

}  // namespace hillhold
