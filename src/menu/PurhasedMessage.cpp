/*
 * Answers a purchase attempt by opening the message panel with a random line from the set for that
 * outcome, then telling the main menu to show or hide its button to the coin-pack shop. Both
 * outcomes go through one helper, and a scene without a menu still gets the message.
 */
#include "menu/PurhasedMessage.hpp"

#include <array>

#include "menu/MainMenuController.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<PurhasedMessage>("PurhasedMessage")
        .field("Message", &PurhasedMessage::Message)
        .field("MessageText", &PurhasedMessage::MessageText)
        .op("NotEnoughMessage", &PurhasedMessage::NotEnoughMessage)
        .op("ItemBought", &PurhasedMessage::ItemBought);

namespace {

using Lines = std::array<const char*, 5>;

// Line 3 has two spaces after the first "!".
constexpr Lines kNotEnough = {
    "Not Enough money! you trying to rip me off?",
    "Not Enough money! Can't you read?",
    "Not Enough money!  what, where you hoping it'll glitch or something?",
    "Not Enough money! seriously why even bother?",
    "Not Enough money! go earn some more pea-brain!",
};

// Lines 1, 2 and 5 have a space before the comma.
constexpr Lines kBought = {
    "Item Purchased , NOICE!",
    "Item Purchased , Good choice!",
    "Item Purchased, Those Goblins better be ready!",
    "Item Purchased, U R OP ASF",
    "Item Purchased , Thank you! please come again!",
};

// Shows the panel with a line drawn from the world's generator (numbers 1 to 5).
void show(PurhasedMessage& m, const Lines& lines) {
    if (m.Message) m.Message->setActive(true);
    // The upper bound is exclusive, so the draw gives 1 to 5, and subtracting one turns it into an
    // index: 3 picks lines[2]. Both sets hold five lines; changing that size means changing this
    // range too.
    const int number = m.world().random().range(1, 6);
    if (m.MessageText) m.MessageText->text = lines[static_cast<size_t>(number - 1)];
}

}  // namespace

void PurhasedMessage::NotEnoughMessage() {
    show(*this, kNotEnough);
    if (MainMenuController* menu = MainMenuController::Instance()) menu->ActivateGTSB();
}

void PurhasedMessage::ItemBought() {
    show(*this, kBought);
    if (MainMenuController* menu = MainMenuController::Instance()) menu->DeactivateGTSB();
}

}  // namespace hillhold
