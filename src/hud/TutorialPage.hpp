#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// A page of a tutorial panel that its own buttons close, optionally opening the next page
// (which may carry a `Tutorial` to keep the game frozen while it is read).
class TutorialPage : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Next;

    void Close();
};

}  // namespace hillhold
