/*
 * Writes the two counts into their HUD texts at begin and then on request, with no per-frame
 * polling.
 */
#include "battle/GameplayStats.hpp"

#include <string>

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<GameplayStats>("GameplayStats")
        .field("TroopsNumber", &GameplayStats::TroopsNumber)
        .field("EnemyNumber", &GameplayStats::EnemyNumber)
        .field("TroopsText", &GameplayStats::TroopsText)
        .field("EnemyText", &GameplayStats::EnemyText)
        .op("UpdateText", &GameplayStats::UpdateText);

void GameplayStats::begin() {
    // Without this the labels would keep their initial text until the first UpdateText call.
    UpdateText();
}

void GameplayStats::UpdateText() {
    // An unset label is skipped and the other still updates.
    if (TroopsText) TroopsText->text = std::to_string(TroopsNumber);
    if (EnemyText) EnemyText->text = std::to_string(EnemyNumber);
}

}  // namespace hillhold
