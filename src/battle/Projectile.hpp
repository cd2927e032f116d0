#pragma once

#include <string>

#include "battle/ProType.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// An arrow, bolt or stone-tipped shot in flight. The shooter moves it; the enemy it touches
// reads AttackStrength and hurts itself. The projectile only fixes its damage from the
// profile, drops to the "Dead" layer once spent, and removes itself after a hit unless it is
// the player's arrow, which flies on through every enemy in its way.
class Projectile : public engine::Component {
  public:
    int attackStrength = 0;
    ProType projectileType = ProType::Arrow;
    engine::Ref<engine::SpriteRenderer> sortingLayer;
    std::string DeadSortingLayer = "Dead";

    int AttackStrength() const { return attackStrength; }
    ProType ProjectileType() const { return projectileType; }

    void init() override;
    void begin() override;
    void contactBegin(engine::Collider2D& other) override;

    // The damage the table gives for a kind at a profile level, or `fallback` where it has
    // no entry.
    static int strengthFor(ProType kind, int level, int fallback);

  private:
    void fixStrength();
    void toDeadLayer();
    engine::Routine changeLayer();
    engine::Routine DestroyArrow();
};

}  // namespace hillhold
