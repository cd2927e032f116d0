/*
 * Switches windows on and off for scene buttons: the silent pair does the work and holds the null
 * check, and the clicking pair calls it before playing the menu click.
 */
#include "menu/PanelSwitch.hpp"

#include "menu/MenuUi.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<PanelSwitch>("PanelSwitch")
                                                     .op("Open", &PanelSwitch::Open)
                                                     .op("Close", &PanelSwitch::Close)
                                                     .op("Show", &PanelSwitch::Show)
                                                     .op("Hide", &PanelSwitch::Hide);

// With a null panel nothing is shown, but the click still sounds.
void PanelSwitch::Open(engine::GameObject* panel) {
    Show(panel);
    menu::clickSound();
}

void PanelSwitch::Close(engine::GameObject* panel) {
    Hide(panel);
    menu::clickSound();
}

void PanelSwitch::Show(engine::GameObject* panel) {
    if (panel) panel->setActive(true);
}

void PanelSwitch::Hide(engine::GameObject* panel) {
    if (panel) panel->setActive(false);
}

}  // namespace hillhold
