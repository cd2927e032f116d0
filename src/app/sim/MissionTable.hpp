#pragma once

#include <string>

namespace sim {

class Session;

// Where missions come from and how a player gets into one. Until the campaign and the level
// selection exist, FixtureMissions stands in: mission m is scene m + 1 of a fixture content
// folder (as in the game's numbering) and the runner loads it the way the console's `load`
// does; the real menu's table will press the level's button instead.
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
};

// tests/fixtures/bot: scene 1 the menu, scene m + 1 mission m; the shop of tests/fixtures/shop.
class FixtureMissions : public MissionTable {
  public:
    FixtureMissions(std::string battleContent, std::string shopContent);
    std::string battleContent() const override { return battle_; }
    std::string shopContent() const override { return shop_; }
    int missionCount() const override { return count_; }
    void enter(Session& session, int mission) const override;

  private:
    std::string battle_, shop_;
    int count_ = 0;
};

}  // namespace sim
