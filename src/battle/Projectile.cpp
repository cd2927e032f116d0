#include "battle/Projectile.hpp"

#include <array>
#include <optional>

#include "core/GameManager.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Projectile>("Projectile")
        .field("attackStrength", &Projectile::attackStrength)
        .field("projectileType", &Projectile::projectileType,
               {"Arrow", "Bolt", "LongBow", "Red", "Player"})
        .field("sortingLayer", &Projectile::sortingLayer)
        .field("DeadSortingLayer", &Projectile::DeadSortingLayer)
        .property<int>("AttackStrength", [](const Projectile& p) { return p.AttackStrength(); })
        .property<int>("ProjectileType",
                       [](const Projectile& p) { return static_cast<int>(p.ProjectileType()); });

namespace {

constexpr double kSpentAfter = 1.5;
constexpr double kRemoveAfterHit = 0.02;

// Damage by level 0 to 5; none where the kind's template value stands (locked towers at 0,
// the player's arrow past its last upgrade).
using Row = std::array<std::optional<int>, 6>;
constexpr std::nullopt_t kNone = std::nullopt;
const Row kArrow{4, 8, 15, 20, 50, 150};
const Row kBolt{kNone, 50, 100, 200, 350, 600};
const Row kLongBow{kNone, 50, 100, 225, 300, 400};
const Row kRed{kNone, 5, 8, 10, 15, 20};
const Row kPlayer{50, 100, 200, 250, 300, kNone};

const Row* rowOf(ProType kind) {
    switch (kind) {
        case ProType::Arrow:
            return &kArrow;
        case ProType::Bolt:
            return &kBolt;
        case ProType::LongBow:
            return &kLongBow;
        case ProType::Red:
            return &kRed;
        case ProType::Player:
            return &kPlayer;
    }
    return nullptr;
}

std::optional<int> levelOf(ProType kind, const GameManager& gm) {
    switch (kind) {
        case ProType::Arrow:
            return gm.Archer;
        case ProType::Bolt:
            return gm.Crossbow;
        case ProType::LongBow:
            return gm.Longbow;
        case ProType::Red:
            return gm.Red;
        case ProType::Player:
            return gm.PlayerArrow;
    }
    return std::nullopt;
}

}  // namespace

int Projectile::strengthFor(ProType kind, int level, int fallback) {
    const Row* row = rowOf(kind);
    if (!row || level < 0 || level >= static_cast<int>(row->size())) return fallback;
    return (*row)[level].value_or(fallback);
}

void Projectile::fixStrength() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (auto level = levelOf(projectileType, *gm))
        attackStrength = strengthFor(projectileType, *level, attackStrength);
}

// Also at init: a projectile made beside an enemy touches it in the next fixed step, which
// comes before its begin, and the enemy must already read the upgraded damage.
void Projectile::init() {
    sortingLayer = getComponent<engine::SpriteRenderer>();
    fixStrength();
}

void Projectile::begin() {
    sortingLayer = getComponent<engine::SpriteRenderer>();
    fixStrength();
    if (gameObject().compareTag("Projectile")) startRoutine(changeLayer());
}

void Projectile::toDeadLayer() {
    if (!sortingLayer) return;
    sortingLayer->sortingLayerName = DeadSortingLayer;
    sortingLayer->sortingOrder = 0;
}

engine::Routine Projectile::changeLayer() {
    co_await engine::seconds(kSpentAfter);
    toDeadLayer();
}

void Projectile::contactBegin(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    toDeadLayer();
    startRoutine(DestroyArrow());
}

// The 0.02 s lets every enemy the shot overlaps take its own hit before the shot goes.
engine::Routine Projectile::DestroyArrow() {
    if (projectileType == ProType::Player) co_return;
    co_await engine::seconds(kRemoveAfterHit);
    destroy(gameObject());
}

}  // namespace hillhold
