/*
 * Fills the label once, on begin, with TotalDeaths from the GameManager; without one the text
 * stays as it was, and later changes to the count are not picked up.
 */
#include "menu/TextScript.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "menu/MenuUi.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<TextScript>("TextScript").field("text", &TextScript::text);

void TextScript::begin() {
    const GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    menu::setText(
        text, "In memory of the brave  " + std::to_string(gm->TotalDeaths) + "  Who fell fighting");
}

}  // namespace hillhold
