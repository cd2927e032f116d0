#include "app/bot/BattleBot.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace bot {

namespace {

// The HUD as it is laid out in every mission.
constexpr const char* kWinPanel = "HUD/WinPanel";
constexpr const char* kLosePanel = "HUD/LosePanel";
constexpr const char* kAdButton = "HUD/WinPanel/AdButton";
constexpr const char* kBackToMenu = "HUD/WinPanel/BackToMenuButton";
constexpr const char* kTotalMoney = "HUD/WinPanel/TotalMoney";
constexpr const char* kLifeBar = "HUD/Life Full";
constexpr const char* kEnergyText = "HUD/PercentageText";
constexpr const char* kTroopsText = "HUD/TroopsText";
constexpr const char* kPlayerButton = "HUD/PlayerButton";
constexpr const char* kAttackButton = "HUD/AttackButton";
constexpr const char* kDefendButton = "HUD/DefendButton";
constexpr const char* kTowerPanel = "HUD/TowerPanelButton";
constexpr const char* kTroopPanel = "HUD/TroopPanelButton";
constexpr const char* kTowerHolder = "HUD/TowerButtonHolder";
constexpr const char* kTowerClose = "HUD/TowerButtonHolder/CloseButton";
constexpr const char* kTroopClose = "HUD/TroopButtonHolder/CloseButton";
constexpr const char* kPlayer = "Player";
constexpr const char* kReloadBar = "Player/ReloadBar";
constexpr const char* kCastle = "Castle";
constexpr const char* kTroop = "Guard";  // the kind a troop's picture shows
// A lesson page of the first missions holds the game until its Continue is pressed. The bot
// reads it first: the game stands still only a second after the page shows, and a Continue
// pressed before that leaves the game standing still with the page gone.
constexpr const char* kLessonContinue = "Tutorial/Panel/ContinueButton";
constexpr double kLessonReading = 2;  // seconds

// Best first.
constexpr const char* kTowerButtons[] = {
    "HUD/TowerButtonHolder/RedButton", "HUD/TowerButtonHolder/LongBowButton",
    "HUD/TowerButtonHolder/CrossBowButton", "HUD/TowerButtonHolder/ArcherButton"};
constexpr const char* kTroopButtons[] = {
    "HUD/TroopButtonHolder/Troop4Button", "HUD/TroopButtonHolder/Troop3Button",
    "HUD/TroopButtonHolder/Troop2Button", "HUD/TroopButtonHolder/Troop1Button"};

enum class Spell { Fire, Time, Boost, Rock, Energy };
struct SpellButton {
    const char* path;
    Spell spell;
};
// Holds every spell under both prefixes, so the bot need not know which are equipped: press()
// fails on a button that is not shown and the search moves on.
constexpr SpellButton kSpellButtons[] = {
    {"HUD/Spells/S1Fire", Spell::Fire},        {"HUD/Spells/S1Time", Spell::Time},
    {"HUD/Spells/S1TroopBoost", Spell::Boost}, {"HUD/Spells/S1StoneWall", Spell::Rock},
    {"HUD/Spells/S1Energy", Spell::Energy},    {"HUD/Spells/S2Fire", Spell::Fire},
    {"HUD/Spells/S2Time", Spell::Time},        {"HUD/Spells/S2TroopBoost", Spell::Boost},
    {"HUD/Spells/S2StoneWall", Spell::Rock},   {"HUD/Spells/S2Energy", Spell::Energy}};

// What a player learns from the price labels of the first missions.
constexpr double kArcherPrice = 10;
constexpr double kTowerPrice = 30;
constexpr double kTroopPrice = 20;

constexpr int kThinkEvery = 3;       // frames between looks at the screen
constexpr float kArrowSpeed = 35;    // world units per second, seen from the first shots
constexpr double kRetryTowers = 12;  // seconds before trying again after no free point showed
constexpr double kStanceHold = 2;    // seconds a stance is kept before switching back
constexpr float kScreenW = 1920, kScreenH = 1080;
// Presses at one pickup before giving up on it: one that does not go after two presses lies
// where a press does not reach it (under the battlefield's own collider).
constexpr int kPickupTries = 2;

bool onScreen(engine::Vec2 p) {
    return p.x >= 0 && p.x <= kScreenW && p.y >= 0 && p.y <= kScreenH;
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

BattleBot::BattleBot(engine::World& world, const BotPolicy& policy)
    : world_(world), policy_(policy), screen_(world), hand_(world.system<engine::Input>()) {}

void BattleBot::beforeFrame() {
    // Frames count even while the hand is busy, so looks stay on multiples of three: a tap begun
    // on frame 0 goes up on frame 1 and the next look is on frame 3. Thinking comes before the
    // hand so that a gesture chosen now starts in this same frame. Once the battle is over the
    // hand still runs, which lets the last tap finish.
    if (!hand_.busy() && !stats_.over && frame_ % kThinkEvery == 0) think();
    hand_.beforeFrame();
    ++frame_;
}

// A hidden or unreadable label counts as 0, which holds back purchases.
double BattleBot::energy() const {
    return screen_.number(kEnergyText).value_or(0);
}

// Leaves the hand alone when the button is hidden or takes no presses, so callers can try several
// in turn and stop at the first true.
bool BattleBot::press(const std::string& path) {
    const auto at = screen_.button(path);
    if (!at) return false;
    hand_.tap(*at);
    return true;
}

void BattleBot::think() {
    now_ = world_.time().unscaledTime;
    watchTroops();
    if (endScreens() || readLesson()) return;
    if (const auto castle = screen_.object(kCastle)) castle_ = castle->world;
    enemies_ = screen_.sprites("Enemy");
    stats_.maxEnemies = std::max(stats_.maxEnemies, static_cast<int>(enemies_.size()));
    // One gesture per look, the most pressing first.
    if (!buyArcher() && !collectPickups() && !castSpells() && !buildTower() && !sendTroop() &&
        !switchStance())
        shoot();
    for (const Seen& e : enemies_) sightings_[e.who->life()] = {e.who, e.world, now_};
}

// Troops are counted as they are seen, not as their buttons are pressed: a press can deploy
// none (too little energy, a cooldown), and a press meant for another button can deploy one
// where a HUD lays a troop button over it.
void BattleBot::watchTroops() {
    const std::vector<Seen> standing = screen_.sprites(kTroop);
    for (const Seen& t : standing) troops_.try_emplace(t.who->life(), t.who);
    troopsStanding_ = static_cast<int>(standing.size());
    stats_.troopsSent = static_cast<int>(troops_.size());
}

bool BattleBot::endScreens() {
    if (screen_.shown(kWinPanel)) {
        stats_.payout =
            std::max(stats_.payout, static_cast<int>(screen_.number(kTotalMoney).value_or(0)));
        if (policy_.watchAd && !adPressed_ && press(kAdButton)) {
            adPressed_ = true;
            return true;
        }
        if (screen_.button(kBackToMenu)) {
            stats_.castleDamage = 100 * (1 - screen_.bar(kLifeBar).value_or(1));
            stats_.troopsLost = stats_.troopsSent - troopsStanding_;
            press(kBackToMenu);
            stats_.won = stats_.over = true;
        }
        return true;
    }
    if (screen_.shown(kLosePanel)) {
        stats_.castleDamage = 100;
        stats_.troopsLost = stats_.troopsSent;
        stats_.over = true;
        return true;
    }
    return false;
}

bool BattleBot::readLesson() {
    if (!screen_.button(kLessonContinue)) return false;
    // A negative time means no page is being read. A page first seen at 10.0 is pressed on the
    // first look from 12.0 on, and the reset gives the next page its own wait.
    if (lessonShown_ < 0) lessonShown_ = now_;
    if (now_ - lessonShown_ >= kLessonReading) {
        press(kLessonContinue);
        lessonShown_ = -1;
    }
    return true;
}

bool BattleBot::buyArcher() {
    return energy() >= kArcherPrice && press(kPlayerButton);
}

bool BattleBot::collectPickups() {
    for (const char* name : {"EnergyDrop", "Coin"})
        for (const Seen& p : screen_.named(name))
            if (Presses& tried = pickupPresses_[p.who->life()];
                onScreen(p.screen) && tried.count < kPickupTries) {
                tried.who = p.who;  // holds the key's record while it counts
                ++tried.count;
                hand_.tap(p.screen);
                return true;
            }
    return false;
}

bool BattleBot::castSpells() {
    // Settles the spell pressed earlier: it counts as cast only if its overlay is now shown. The
    // path is cleared either way, so one press is never counted twice.
    if (!castingOverlay_.empty()) {
        if (screen_.shown(castingOverlay_)) ++stats_.spellsCast;
        castingOverlay_.clear();
    }
    const int crowd = static_cast<int>(enemies_.size());
    const double troops = screen_.number(kTroopsText).value_or(0);
    for (const SpellButton& b : kSpellButtons) {
        const std::string overlay = std::string(b.path) + "/Overlay";
        if (screen_.shown(overlay)) continue;  // recharging
        bool worth = false;
        switch (b.spell) {
            case Spell::Fire:
            case Spell::Time:
            case Spell::Rock:
                worth = crowd >= policy_.spellCrowd;
                break;
            case Spell::Boost:
                worth = troops >= 2 && enemiesNear(policy_.troopReach) > 0;
                break;
            case Spell::Energy:
                worth = energy() < policy_.energyFloor;
                break;
        }
        if (worth && press(b.path)) {
            castingOverlay_ = overlay;
            return true;
        }
    }
    return false;
}

void BattleBot::closePanel() {
    const char* close = panel_ == Panel::Towers ? kTowerClose : kTroopClose;
    panel_ = Panel::None;
    press(close);
}

bool BattleBot::buildTower() {
    if (panel_ == Panel::Towers) {
        // The free build points show once a tower we can afford is chosen.
        for (const Seen& point : screen_.sprites("Build Point"))
            if (onScreen(point.screen)) {
                hand_.tap(point.screen);
                panel_ = Panel::None;
                nextTower_ = now_ + 1;
                return true;
            }
        // A choice closes the panel, one too dear too: open it again for the next button.
        if (towerChoice_ > 0 && towerChoice_ < static_cast<int>(std::size(kTowerButtons)) &&
            !screen_.shown(kTowerHolder) && press(kTowerPanel))
            return true;
        while (towerChoice_ < static_cast<int>(std::size(kTowerButtons)))
            if (press(kTowerButtons[towerChoice_++])) return true;
        nextTower_ = now_ + kRetryTowers;  // none affordable, or every point taken
        closePanel();
        return true;
    }
    if (now_ < nextTower_ || panel_ != Panel::None || !screen_.shown(kPlayer)) return false;
    if (energy() < kTowerPrice + policy_.energyFloor) return false;
    if (!press(kTowerPanel)) return false;
    panel_ = Panel::Towers;
    towerChoice_ = 0;
    return true;
}

int BattleBot::enemiesNear(float reach) const {
    int n = 0;
    for (const Seen& e : enemies_)
        if (distance(e.world, castle_) <= reach) ++n;
    return n;
}

bool BattleBot::sendTroop() {
    if (panel_ == Panel::Troops) {
        for (const char* path : kTroopButtons) {
            if (screen_.shown(std::string(path) + "/CoolDown")) continue;
            if (press(path)) {
                panel_ = Panel::None;
                nextTroop_ = now_ + 1;
                return true;
            }
        }
        nextTroop_ = now_ + 2;
        closePanel();
        return true;
    }
    if (now_ < nextTroop_ || panel_ != Panel::None || !screen_.shown(kPlayer)) return false;
    if (energy() < kTroopPrice + kArcherPrice || enemiesNear(policy_.troopReach) == 0) return false;
    if (!press(kTroopPanel)) return false;
    panel_ = Panel::Troops;
    return true;
}

bool BattleBot::switchStance() {
    if (now_ - lastStance_ < kStanceHold || screen_.number(kTroopsText).value_or(0) < 1)
        return false;
    const bool near = enemiesNear(policy_.troopReach) > 0;
    if ((near && press(kAttackButton)) || (!near && press(kDefendButton))) {
        // Moves only when a press went out, so a failed try does not restart the hold.
        lastStance_ = now_;
        return true;
    }
    return false;
}

engine::Vec2 BattleBot::lead(const Seen& enemy, engine::Vec2 bow) const {
    engine::Vec2 velocity;
    if (auto it = sightings_.find(enemy.who->life());
        it != sightings_.end() && now_ > it->second.time) {
        const float dt = static_cast<float>(now_ - it->second.time);
        velocity = {(enemy.world.x - it->second.at.x) / dt, (enemy.world.y - it->second.at.y) / dt};
    }
    // Where it will be when an arrow fired two frames from now gets there.
    constexpr float kFiringDelay = 2.0f / 50;
    engine::Vec2 aim = enemy.world;
    for (int i = 0; i < 3; ++i) {
        const float t = distance(aim, bow) / kArrowSpeed + kFiringDelay;
        aim = {enemy.world.x + velocity.x * t, enemy.world.y + velocity.y * t};
    }
    return aim;
}

bool BattleBot::shoot() {
    const auto archer = screen_.object(kPlayer);
    if (!archer || screen_.shown(kReloadBar) || now_ - lastShot_ < 0.5 || enemies_.empty())
        return false;
    // Picks the on-screen enemy nearest the castle, not nearest the archer; on a tie the earlier
    // one in the list stays.
    const Seen* target = nullptr;
    for (const Seen& e : enemies_)
        if (onScreen(e.screen) &&
            (!target || distance(e.world, castle_) < distance(target->world, castle_)))
            target = &e;
    if (!target) return false;
    const engine::Vec2 aim = screen_.toScreen(lead(*target, archer->world));
    // Leading can push the aim off the screen although the target is on it. No shot is recorded
    // then, so the next look may try again at once.
    if (!onScreen(aim)) return false;
    hand_.drag(aim, aim);
    lastShot_ = now_;
    return true;
}

}  // namespace bot
