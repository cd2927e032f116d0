#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The battle HUD's set-up and its two panels: unlocks the purchase buttons the shop has paid
// for, shows the spells equipped in the two slots, keeps labels from swallowing presses, and
// opens and closes the tower and troop panels.
class ButtonController : public Singleton<ButtonController> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef TowerButtonHolder;
    ObjectRef TroopButtonHolder;
    ObjectRef CrossBowLock;
    ObjectRef LongBowLock;
    ObjectRef RedLock;
    ObjectRef Troop2Lock;
    ObjectRef Troop3Lock;
    ObjectRef Troop4Lock;
    ObjectRef CrossBowButton;
    ObjectRef LongBowButton;
    ObjectRef RedButton;
    ObjectRef Troop2Button;
    ObjectRef Troop3Button;
    ObjectRef Troop4Button;
    ObjectRef S1Fire;
    ObjectRef S1Time;
    ObjectRef S1TroopBoost;
    ObjectRef S1StoneWall;
    ObjectRef S1Energy;
    ObjectRef S2Fire;
    ObjectRef S2Time;
    ObjectRef S2TroopBoost;
    ObjectRef S2StoneWall;
    ObjectRef S2Energy;
    // Every label that was active at begin, panels included.
    std::vector<engine::Ref<engine::Text>> Text;

    void begin() override;

    void CheckIfUnlocked();
    void checkSpellSelection();
    void ActivateTowerButton();
    void ActivateTroopButton();
    void DeactivateButtons();
    engine::Routine DisableTextRaycasts();
    engine::Routine DeactivateButton();
};

}  // namespace hillhold
