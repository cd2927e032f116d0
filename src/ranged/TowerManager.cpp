/*
 * Carries a tower from the button press to its build point. selectedTower stores the choice and
 * shows the free points if the energy suffices; on a later pointer press tick finds the collider
 * under the pointer, has the price paid, records the site and calls placeTower, which builds, ends
 * the choice and marks the site taken. The state of a site lives in its object's tag. TowerList
 * and BuildList remember what was placed and where, so that DestroyAllTowers and
 * RenameTagsBuildSites can undo it.
 */
#include "ranged/TowerManager.hpp"

#include <optional>

#include "battle/GameplayController.hpp"
#include "core/GameManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SortKey.hpp"
#include "platform/scene/World.hpp"
#include "sound/AudioManager.hpp"
#include "units/GuardManager.hpp"

namespace hillhold {

using TM = TowerManager;
using ColliderRef = engine::Ref<engine::Collider2D>;

[[maybe_unused]] static const bool kRegistered =
    engine::define<TM>("TowerManager")
        .field("TowerButtonPressed", &TM::TowerButtonPressed)
        .property<std::vector<TM::ObjectRef>>("TowerList", [](const TM& m) { return m.TowerList; })
        .property<std::vector<ColliderRef>>("BuildList", [](const TM& m) { return m.BuildList; })
        .property<ColliderRef>("buildTile", [](const TM& m) { return m.buildTile; })
        .field("CancelButton", &TM::CancelButton)
        .field("BuildPoint1", &TM::BuildPoint1)
        .field("BuildPoint2", &TM::BuildPoint2)
        .field("BuildPoint3", &TM::BuildPoint3)
        .field("BuildPoint4", &TM::BuildPoint4)
        .field("BuildPoint5", &TM::BuildPoint5)
        .op("selectedTower", static_cast<void (TM::*)(engine::GameObject*)>(&TM::selectedTower))
        .op("DisableDragSprite", &TM::DisableDragSprite)
        .op("ActivateBuildPoints", &TM::ActivateBuildPoints)
        .op("DeactivateBuildPoints", &TM::DeactivateBuildPoints)
        .op("followMouse", &TM::followMouse)
        .op("buyTower", &TM::buyTower)
        .op("RegisterBuildSite", &TM::RegisterBuildSite)
        .op("RegisterTower", &TM::RegisterTower)
        .op("placeTower", &TM::placeTower)
        .op("RenameTagsBuildSites", &TM::RenameTagsBuildSites)
        .op("DestroyAllTowers", &TM::DestroyAllTowers);

namespace {

// These tags decide which points ActivateBuildPoints shows and which presses tick accepts, so they
// must match the tag on the build point objects.
constexpr const char* kFree = "Build Point";
constexpr const char* kTaken = "Space Full";

void setActive(const TM::ObjectRef& go, bool active) {
    if (go) go->setActive(active);
}

}  // namespace

void TowerManager::begin() {
    buildTile = getComponent<engine::Collider2D>();
}

std::vector<TowerManager::Point> TowerManager::buildPoints() const {
    // Point 1 always; point N (2 to 5) once CastleBuildPoints passes N - 2.
    const GameManager* profile = GameManager::instance.get();
    // Without a profile only point 1 is open; with 2 bought, points 1 to 3 are.
    const int bought = profile ? profile->CastleBuildPoints : 0;
    return {{BuildPoint1.get(), true},
            {BuildPoint2.get(), bought > 0},
            {BuildPoint3.get(), bought > 1},
            {BuildPoint4.get(), bought > 2},
            {BuildPoint5.get(), bought > 3}};
}

void TowerManager::selectedTower(engine::Ref<TowerButton> towerSelected) {
    TowerButtonPressed = towerSelected;
    const GameplayController* battle = GameplayController::instance.get();
    // A price equal to the energy is enough. This only decides what is shown; the payment itself
    // is made in tick.
    if (towerSelected && battle && towerSelected->towerPrice <= battle->DisplayEnergy) {
        ActivateBuildPoints();
        setActive(CancelButton, true);
    } else {
        DeactivateBuildPoints();
        setActive(CancelButton, false);
    }
}

void TowerManager::selectedTower(engine::GameObject* button) {
    // An object without a TowerButton, or no object, gives an empty choice, which hides the points
    // and the cancel button.
    selectedTower(engine::Ref<TowerButton>(button ? button->getComponent<TowerButton>() : nullptr));
}

void TowerManager::DisableDragSprite() {
    setActive(CancelButton, false);
    DeactivateBuildPoints();
    TowerButtonPressed = nullptr;
}

void TowerManager::ActivateBuildPoints() {
    // Taken points are passed over by their tag, locked ones by the profile.
    for (const Point& p : buildPoints())
        if (p.object && p.unlocked && p.object->compareTag(kFree)) p.object->setActive(true);
}

void TowerManager::DeactivateBuildPoints() {
    for (const Point& p : buildPoints())
        if (p.object && p.unlocked) p.object->setActive(false);
}

bool TowerManager::pointerWorld(engine::Vec2& out) {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return false;
    out = camera->screenToWorld(world().system<engine::Input>().pointerPosition()).xy();
    return true;
}

void TowerManager::followMouse() {
    engine::Vec2 p;
    if (pointerWorld(p)) transform().setPosition({p.x, p.y, 0});
}

// The top-most collider under the point, as the physics query picks it, except the manager's
// own: it follows the pointer and would otherwise cover the point pressed last.
engine::Collider2D* TowerManager::underPointer(engine::Vec2 worldPoint) {
    auto& physics = world().system<engine::Physics2D>();
    engine::Collider2D* top = physics.pointQuery(worldPoint);
    // The slower search below is needed only when the manager's own collider came out on top.
    if (!top || &top->gameObject() != &gameObject()) return top;
    engine::Collider2D* best = nullptr;
    std::optional<engine::SortKey> bestRank;
    for (engine::Collider2D* c : physics.overlapPoint(worldPoint)) {  // creation order
        if (&c->gameObject() == &gameObject()) continue;
        const std::optional<engine::SortKey> rank = engine::drawRank(c->gameObject());
        // The first candidate is taken even without a rank. After that only a ranked one can
        // replace it, if the best so far has no rank or is drawn below it: from unranked A, then
        // B, then C drawn above B, the result is C.
        const bool better = !best || (rank && (!bestRank || engine::drawnAbove(*rank, *bestRank)));
        if (better) {
            best = c;
            bestRank = rank;
        }
    }
    return best;
}

void TowerManager::tick() {
    if (!world().system<engine::Input>().pointerDown()) return;
    followMouse();
    engine::Vec2 p;
    if (!pointerWorld(p)) return;
    engine::Collider2D* hit = underPointer(p);
    if (!hit || !hit->gameObject().compareTag(kFree)) return;
    // A tower is placed only once its price is paid; otherwise the choice stays as it was.
    const TowerButton* chosen = TowerButtonPressed.get();
    // pay comes last in the chain, so no energy is spent when nothing is chosen or the button has
    // no template.
    if (!chosen || !chosen->towerObject || !pay(chosen->towerPrice)) return;
    // Must be set before placeTower, which puts the taken tag on buildTile and not on its
    // argument.
    buildTile = hit;
    RegisterBuildSite(buildTile);
    placeTower(hit);
}

bool TowerManager::pay(float price) {
    GameplayController* battle = GameplayController::instance.get();
    if (!battle) return false;
    // During the troop cooldown the battle refuses and leaves HasEnough from an earlier call.
    const GuardManager* guards = Singleton<GuardManager>::Instance();
    // Read before SubMoney, so that it shows the cooldown as it stood when the price was asked
    // for.
    const bool refused = guards && guards->cooldown;
    battle->SubMoney(price);
    return !refused && battle->HasEnough;
}

void TowerManager::buyTower(float Price) {
    // The result is dropped: a caller of buyTower learns from HasEnough at most, not from a return
    // value.
    pay(Price);
}

void TowerManager::RegisterBuildSite(engine::Ref<engine::Collider2D> buildTag) {
    // Empty references are left out; a site registered twice is listed twice, which does no harm
    // when its tag is reset.
    if (buildTag) BuildList.push_back(std::move(buildTag));
}

void TowerManager::RegisterTower(engine::GameObject* tower) {
    if (tower) TowerList.emplace_back(tower);
}

void TowerManager::placeTower(engine::Ref<engine::Collider2D> hit) {
    const TowerButton* chosen = TowerButtonPressed.get();
    if (!hit || !chosen || !chosen->towerObject) return;
    engine::GameObject& tower =
        instantiate(*chosen->towerObject, hit->gameObject().transform().position());
    RegisterTower(&tower);
    if (AudioManager* hub = AudioManager::instance.get()) hub->BuildPlayerSound();
    // Also clears TowerButtonPressed, so each choice builds one tower and the next needs a new
    // button press.
    DisableDragSprite();
    if (buildTile) buildTile->gameObject().setTag(kTaken);
}

void TowerManager::RenameTagsBuildSites() {
    // The tag alone makes a site free again; it becomes visible with the next ActivateBuildPoints.
    for (const auto& site : BuildList)
        if (site) site->gameObject().setTag(kFree);
    BuildList.clear();
}

void TowerManager::DestroyAllTowers() {
    // Entries whose tower is already gone are skipped. The sites keep their taken tag until
    // RenameTagsBuildSites runs.
    for (const auto& tower : TowerList)
        if (tower) destroy(*tower);
    TowerList.clear();
}

}  // namespace hillhold
