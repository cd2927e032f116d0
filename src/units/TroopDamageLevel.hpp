#pragma once

#include <span>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

class GameManager;
class GuardController;

// One row of a troop kind's statistics by its level in the profile.
struct TroopLevelRow {
    int level;
    float health;
    int damage;
    float speed;
};

// Hands the row of the profile's `level` to the troop on `self`'s object, found there when
// `guard` is unset; a level the rows do not list keeps the template's values.
void writeTroopLevel(engine::Component& self, engine::Ref<GuardController>& guard,
                     std::span<const TroopLevelRow> rows, int GameManager::*level);

// What the troop level components share: the troop they write to and writing only once.
// `Base` is the component base of the kind (a plain component or a singleton).
template <class Base>
class TroopDamageLevel : public Base {
  public:
    engine::Ref<GuardController> Guard;  // the troop on the same object

    // Writes the row once.
    void WriteLevel() {
        if (written_) return;
        written_ = true;
        writeTroopLevel(*this, Guard, rows_, level_);
    }

  protected:
    TroopDamageLevel(std::span<const TroopLevelRow> rows, int GameManager::*level)
        : rows_(rows), level_(level) {}

  private:
    std::span<const TroopLevelRow> rows_;
    int GameManager::*level_;
    bool written_ = false;
};

}  // namespace hillhold
