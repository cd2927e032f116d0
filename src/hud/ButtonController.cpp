/*
 * Sets up the battle HUD from the player profile and switches its two panels. At begin it first
 * unlocks purchase buttons and picks the spell buttons, then starts the routine that stops labels
 * from taking presses; in that order, buttons just switched on are already active when the routine
 * looks for labels. Tables of member pointers tie profile fields and spell numbers to their scene
 * objects, so the loops need no case per button.
 */
#include "hud/ButtonController.hpp"

#include <array>

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

using B = ButtonController;

[[maybe_unused]] static const bool kRegistered =
    engine::define<B>("ButtonController")
        .field("TowerButtonHolder", &B::TowerButtonHolder)
        .field("TroopButtonHolder", &B::TroopButtonHolder)
        .field("CrossBowLock", &B::CrossBowLock)
        .field("LongBowLock", &B::LongBowLock)
        .field("RedLock", &B::RedLock)
        .field("Troop2Lock", &B::Troop2Lock)
        .field("Troop3Lock", &B::Troop3Lock)
        .field("Troop4Lock", &B::Troop4Lock)
        .field("CrossBowButton", &B::CrossBowButton)
        .field("LongBowButton", &B::LongBowButton)
        .field("RedButton", &B::RedButton)
        .field("Troop2Button", &B::Troop2Button)
        .field("Troop3Button", &B::Troop3Button)
        .field("Troop4Button", &B::Troop4Button)
        .field("S1Fire", &B::S1Fire)
        .field("S1Time", &B::S1Time)
        .field("S1TroopBoost", &B::S1TroopBoost)
        .field("S1StoneWall", &B::S1StoneWall)
        .field("S1Energy", &B::S1Energy)
        .field("S2Fire", &B::S2Fire)
        .field("S2Time", &B::S2Time)
        .field("S2TroopBoost", &B::S2TroopBoost)
        .field("S2StoneWall", &B::S2StoneWall)
        .field("S2Energy", &B::S2Energy)
        .property<std::vector<engine::Ref<engine::Text>>>("Text", [](const B& b) { return b.Text; })
        .op("CheckIfUnlocked", &B::CheckIfUnlocked)
        .op("checkSpellSelection", &B::checkSpellSelection)
        .op("ActivateTowerButton", &B::ActivateTowerButton)
        .op("ActivateTroopButton", &B::ActivateTroopButton)
        .op("DeactivateButtons", &B::DeactivateButtons);

namespace {

// An empty reference is skipped, so a scene may leave a button or panel unassigned.
void setActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->setActive(active);
}

// Without an AudioManager the press is simply silent.
void click() {
    if (AudioManager* a = AudioManager::instance.get()) a->ClickButtonSound();
}

// Each purchase button with a lock, and the profile level that unlocks it.
struct Unlock {
    int GameManager::*level;
    B::ObjectRef B::*lock;
    B::ObjectRef B::*button;
};
// Archer and Level1Troop have no row, so nothing here locks or unlocks a button for them. Another
// lockable button needs a row and a larger array size.
constexpr std::array<Unlock, 6> kUnlocks = {{
    {&GameManager::Crossbow, &B::CrossBowLock, &B::CrossBowButton},
    {&GameManager::Longbow, &B::LongBowLock, &B::LongBowButton},
    {&GameManager::Red, &B::RedLock, &B::RedButton},
    {&GameManager::Level2Troop, &B::Troop2Lock, &B::Troop2Button},
    {&GameManager::Level3Troop, &B::Troop3Lock, &B::Troop3Button},
    {&GameManager::Level4Troop, &B::Troop4Lock, &B::Troop4Button},
}};

// A slot's button for each spell number from 1 to 5.
constexpr std::array<B::ObjectRef B::*, 5> kSlot1 = {&B::S1Fire, &B::S1Time, &B::S1TroopBoost,
                                                     &B::S1StoneWall, &B::S1Energy};
// Must keep the order of kSlot1, since checkSpellSelection indexes both with the spell number
// minus one.
constexpr std::array<B::ObjectRef B::*, 5> kSlot2 = {&B::S2Fire, &B::S2Time, &B::S2TroopBoost,
                                                     &B::S2StoneWall, &B::S2Energy};

}  // namespace

void ButtonController::begin() {
    CheckIfUnlocked();
    checkSpellSelection();
    startRoutine(DisableTextRaycasts());
}

// Works one way only: a level above 0 swaps the lock for the button, while 0 leaves both as the
// scene has them. Without a profile nothing is unlocked. Both panels end up closed.
void ButtonController::CheckIfUnlocked() {
    // The panels are opened while the buttons inside them change.
    setActive(TroopButtonHolder, true);
    setActive(TowerButtonHolder, true);
    if (const GameManager* gm = GameManager::instance.get()) {
        for (const Unlock& u : kUnlocks) {
            if (gm->*u.level > 0) {
                setActive(this->*u.lock, false);
                setActive(this->*u.button, true);
            }
        }
    }
    setActive(TowerButtonHolder, false);
    setActive(TroopButtonHolder, false);
}

// All the slot buttons are hidden before the profile is read, so an earlier choice cannot stay on
// show, and without a profile both slots are empty.
void ButtonController::checkSpellSelection() {
    for (const auto& slot : {kSlot1, kSlot2})
        for (ObjectRef B::*button : slot) setActive(this->*button, false);
    const GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    auto show = [this](const std::array<ObjectRef B::*, 5>& slot, int spell) {
        // Slot value 3 shows index 2, the troop boost button; 0 or a number above 5 shows none and
        // never reaches the array.
        if (spell >= 1 && spell <= 5) setActive(this->*slot[static_cast<size_t>(spell - 1)], true);
    };
    show(kSlot1, gm->Slot1);
    show(kSlot2, gm->Slot2);
}

engine::Routine ButtonController::DisableTextRaycasts() {
    // Open both panels so that their labels are found too.
    setActive(TroopButtonHolder, true);
    setActive(TowerButtonHolder, true);
    // Emptied first, so that a second run does not list the same labels twice.
    Text.clear();
    for (engine::Text* label : world().findAll<engine::Text>()) {
        label->raycastTarget = false;
        Text.emplace_back(label);
    }
    // The panels stay open until the frame ends and are then both closed, even if a press opened
    // one in the meantime.
    co_await engine::endOfFrame();
    setActive(TowerButtonHolder, false);
    setActive(TroopButtonHolder, false);
}

// Closing the other panel as well keeps the two from being open together after a press.
void ButtonController::ActivateTowerButton() {
    setActive(TowerButtonHolder, true);
    setActive(TroopButtonHolder, false);
    click();
}

void ButtonController::ActivateTroopButton() {
    setActive(TowerButtonHolder, false);
    setActive(TroopButtonHolder, true);
    click();
}

void ButtonController::DeactivateButtons() {
    startRoutine(DeactivateButton());
    click();
}

// The panels stay active for the rest of the frame in which the routine runs and close only at its
// end.
engine::Routine ButtonController::DeactivateButton() {
    co_await engine::endOfFrame();
    setActive(TowerButtonHolder, false);
    setActive(TroopButtonHolder, false);
    click();
}

}  // namespace hillhold
