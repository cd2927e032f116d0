#pragma once

#include "core/Singleton.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The shop's answer to every purchase attempt: a line drawn at random from one set for lacking
// coins and one for a purchase, and the main menu's button to the coin-pack shop shown after a
// refusal and hidden after a purchase. The panel stays up; the scene closes it.
class PurhasedMessage : public Singleton<PurhasedMessage> {
  public:
    engine::Ref<engine::GameObject> Message;  // the panel
    engine::Ref<engine::Text> MessageText;

    void NotEnoughMessage();
    void ItemBought();
};

}  // namespace hillhold
