#pragma once

#include <string>

#include "app/bot/ChallengeBot.hpp"
#include "app/bot/ShopLayout.hpp"

namespace sim {

class Session;

// Where missions come from and how a player gets into one: mission m is scene m + 1 (the
// game's numbering). FixtureMissions loads it the way the console's `load` does and shops in a
// separate fixture; ContentMissions (the game's own content) enters through the real menu.
class MissionTable {
  public:
    virtual ~MissionTable() = default;
    // The content the battles run on.
    virtual std::string battleContent() const = 0;
    // The content of the menu with the shop pages; empty when there is no shop to visit.
    virtual std::string shopContent() const = 0;
    // The highest mission the content holds.
    virtual int missionCount() const = 0;
    // From a fresh session: into mission m, its first frame not yet run.
    virtual void enter(Session& session, int mission) const = 0;
    // Where the shop content's menu (scene 1) draws its shop.
    virtual const bot::ShopLayout& shopLayout() const = 0;
    // Its challenge window; null when it has none.
    virtual const bot::ChallengeBot::Layout* challenges() const { return nullptr; }
};

// tests/fixtures/bot: scene 1 the menu, scene m + 1 mission m; the shop of tests/fixtures/shop.
class FixtureMissions : public MissionTable {
  public:
    FixtureMissions(std::string battleContent, std::string shopContent);
    std::string battleContent() const override { return battle_; }
    std::string shopContent() const override { return shop_; }
    int missionCount() const override { return count_; }
    void enter(Session& session, int mission) const override;
    const bot::ShopLayout& shopLayout() const override { return bot::ShopLayout::fixture(); }

  private:
    std::string battle_, shop_;
    int count_ = 0;
};

}  // namespace sim
