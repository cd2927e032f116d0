#pragma once

#include <string>
#include <unordered_map>

#include "app/bot/BotPolicy.hpp"
#include "app/bot/Hand.hpp"
#include "app/bot/ScreenReader.hpp"

namespace engine {
class World;
}  // namespace engine

namespace bot {

// What the bot saw of one battle.
struct BattleStats {
    bool over = false;
    bool won = false;
    float castleDamage = 0;  // percent of the life bar lost
    int payout = 0;          // coins the win panel counted up, the advertisement's included
    int spellsCast = 0;
    int troopsSent = 0;  // troops seen come onto the field, however they were sent
    int troopsLost = 0;  // of those, the ones not on the field at the end; all of them on a loss
    int maxEnemies = 0;  // the most goblins drawn on the field at once
};

// Plays one mission as a player would, through the pointer only (docs/bot.md): buys the archer,
// shoots the goblin nearest the castle aiming where it will be, collects pickups, builds
// towers, sends troops and switches their stance, casts spells, and on a win may watch the
// advertisement before going back to the menu. Call beforeFrame() before every world step.
class BattleBot {
  public:
    BattleBot(engine::World& world, const BotPolicy& policy);

    void beforeFrame();
    // The mission is over and the bot has let go of the pointer.
    bool done() const { return stats_.over && !hand_.busy(); }
    const BattleStats& stats() const { return stats_; }

  private:
    enum class Panel { None, Towers, Troops };
    // Kept by the drawing's life record, which the held Ref keeps from being reused: a goblin
    // drawn where a fallen one's memory was is a new goblin, whatever the allocator does.
    struct Sighting {
        engine::Ref<const engine::GameObject> who;
        engine::Vec2 at;
        double time = 0;
    };
    struct Presses {
        engine::Ref<const engine::GameObject> who;
        int count = 0;
    };

    void think();
    void watchTroops();
    bool endScreens();
    bool readLesson();
    bool buyArcher();
    bool collectPickups();
    bool castSpells();
    bool buildTower();
    bool sendTroop();
    bool switchStance();
    bool shoot();
    bool press(const std::string& path);
    void closePanel();
    double energy() const;
    int enemiesNear(float reach) const;
    engine::Vec2 lead(const Seen& enemy, engine::Vec2 bow) const;

    engine::World& world_;
    const BotPolicy& policy_;
    ScreenReader screen_;
    Hand hand_;
    BattleStats stats_;
    std::vector<Seen> enemies_;
    std::unordered_map<const engine::Life*, Sighting> sightings_;  // looked up only, never walked
    std::unordered_map<const engine::Life*, Presses> pickupPresses_;  // the same
    // Every troop seen on the field, and how many are drawn standing now.
    std::unordered_map<const engine::Life*, engine::Ref<const engine::GameObject>> troops_;
    int troopsStanding_ = 0;
    engine::Vec2 castle_;
    long long frame_ = 0;
    double now_ = 0;
    Panel panel_ = Panel::None;
    int towerChoice_ = 0;  // the next tower button to try while the tower panel is open
    double nextTower_ = 0, nextTroop_ = 0, lastStance_ = -100, lastShot_ = -100;
    std::string castingOverlay_;  // the overlay of the spell just pressed
    bool adPressed_ = false;
    double lessonShown_ = -1;  // when the lesson page on the screen was first seen
};

}  // namespace bot
