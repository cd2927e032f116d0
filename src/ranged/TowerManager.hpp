#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "ranged/TowerButton.hpp"

namespace hillhold {

// Tower building of one battle: a tower button chooses a kind, the free build points show,
// and a press on one of them pays the price and places the tower there.
class TowerManager : public Singleton<TowerManager> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    engine::Ref<TowerButton> TowerButtonPressed;  // chosen and not yet placed
    std::vector<ObjectRef> TowerList;             // placed in this battle, in order
    std::vector<engine::Ref<engine::Collider2D>> BuildList;
    engine::Ref<engine::Collider2D> buildTile;  // the site of the last placement
    ObjectRef CancelButton;
    ObjectRef BuildPoint1;
    ObjectRef BuildPoint2;
    ObjectRef BuildPoint3;
    ObjectRef BuildPoint4;
    ObjectRef BuildPoint5;

    void begin() override;
    void tick() override;

    void selectedTower(engine::Ref<TowerButton> towerSelected);
    // For HUD buttons, whose bindings pass an object: the tower button on it.
    void selectedTower(engine::GameObject* button);
    // Ends the choosing: the tower being placed is dropped.
    void DisableDragSprite();
    void ActivateBuildPoints();
    void DeactivateBuildPoints();
    void followMouse();
    void buyTower(float Price);
    void RegisterBuildSite(engine::Ref<engine::Collider2D> buildTag);
    void RegisterTower(engine::GameObject* tower);
    void placeTower(engine::Ref<engine::Collider2D> hit);
    void RenameTagsBuildSites();
    void DestroyAllTowers();

  private:
    // The build points in order 1 to 5, with whether the profile has unlocked each.
    struct Point {
        engine::GameObject* object;
        bool unlocked;
    };
    std::vector<Point> buildPoints() const;
    // True only when the battle took the price.
    bool pay(float price);
    engine::Collider2D* underPointer(engine::Vec2 worldPoint);
    bool pointerWorld(engine::Vec2& out);
};

}  // namespace hillhold
