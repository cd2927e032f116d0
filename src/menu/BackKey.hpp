#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The back key (Esc, a phone's back) in a menu scene: it closes the first of `windows` that is
// showing, with a click, so the player steps out of dialogs and pages the way they came in.
// List the windows topmost first (a confirmation before the page that opened it).
class BackKey : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> windows;

    // Late in the frame, so that a dialogue opened over the menu answers the key first.
    void lateTick() override;
};

}  // namespace hillhold
