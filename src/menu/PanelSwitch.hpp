#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace hillhold {

// Buttons of the menu scenes that open and close windows the menu's own operations leave to
// the scene: the challenge window, the statistics board, the settings, the confirmations,
// the pages of the level map and the closing of messages. Each takes the window as the
// button's object argument; none passed does nothing.
class PanelSwitch : public engine::Component {
  public:
    void Open(engine::GameObject* panel);   // shows it, then clicks
    void Close(engine::GameObject* panel);  // hides it, then clicks
    void Show(engine::GameObject* panel);   // silent, for a second binding on the same button
    void Hide(engine::GameObject* panel);
};

}  // namespace hillhold
