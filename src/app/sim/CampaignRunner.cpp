#include "app/sim/CampaignRunner.hpp"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "app/bot/ChallengeBot.hpp"
#include "app/bot/ScreenReader.hpp"
#include "app/bot/ShopBot.hpp"
#include "app/sim/BattleAttempt.hpp"
#include "app/sim/MissionTable.hpp"
#include "platform/scene/World.hpp"

namespace sim {

namespace {

constexpr long long kShopFrameLimit = 3000;
constexpr int kMenuWait = 200;  // frames for the menu to come back after a won mission

// Each attempt its own seed, the same for the same run, mission and attempt.
uint64_t attemptSeed(uint64_t seed, int mission, int attempt) {
    return seed * 1000003ull + static_cast<uint64_t>(mission) * 101ull +
           static_cast<uint64_t>(attempt);
}

}  // namespace

CampaignRunner::CampaignRunner(const MissionTable& missions, const bot::BotPolicy& policy,
                               Options options)
    : missions_(missions), policy_(policy), options_(std::move(options)) {
    if (options_.hard) profile_["HardMode"] = 1;
    // Entering hard mode keeps the coins a player finished the campaign with.
    if (options_.coins > 0) profile_["Money"] = options_.coins;
    // A run that starts further on plays as a player who has won the missions before it.
    if (options_.first > 1) profile_["LevelCompleted"] = options_.first - 1;
    battleContent_.load(missions_.battleContent());
    const std::string shop = missions_.shopContent();
    if (!shop.empty() && shop != missions_.battleContent()) shopContent_.load(shop);
    if (options_.compareHard > 0)
        comparison_ = std::make_unique<ModeComparison>(
            battleContent_, missions_, policy_, options_.compareHard, options_.seed,
            BattleAttempt::Timing{options_.frameTime, options_.missionLimit});
}

const engine::ContentLibrary& CampaignRunner::shopLibrary() const {
    return shopContent_.loaded() ? shopContent_ : battleContent_;
}

MissionRow CampaignRunner::battle(int mission, int attempt) {
    BattleAttempt a(battleContent_, profile_, attemptSeed(options_.seed, mission, attempt),
                    {options_.frameTime, options_.missionLimit});
    MissionRow row = a.play(missions_, policy_, mission);
    row.attempt = attempt;
    Session& s = a.session();
    profile_ = s.profile();
    shop(row, s);

    if (!options_.replayDir.empty()) {
        std::string problem;
        const std::string file = options_.replayDir + "/mission-" + std::to_string(mission) +
                                 "-attempt-" + std::to_string(attempt) + ".hhr";
        if (!s.recorder().save(file, problem)) throw std::runtime_error(problem);
    }
    return row;
}

int CampaignRunner::coins() const {
    return profileValue(profile_, "Money");
}

std::vector<ModeComparison::Row> CampaignRunner::comparisonRows() const {
    return comparison_ ? comparison_->rows() : std::vector<ModeComparison::Row>{};
}

bool CampaignRunner::backInMenu(Session& s) {
    // The menu the mission went back to, where the shop is in the battle's own content.
    const std::string& open = missions_.shopLayout().open;
    if (open.empty() || missions_.shopContent() != missions_.battleContent()) return false;
    bot::ScreenReader screen(s.world());
    for (int i = 0; i < kMenuWait; ++i) {
        if (screen.button(open)) return true;
        s.frame(options_.frameTime);
    }
    return false;
}

void CampaignRunner::shop(MissionRow& row, Session& battle) {
    // Nothing to buy, equip or claim: a player with no errands does not open the menu's windows.
    const bool errands = !policy_.buys.empty() || !policy_.slot1.empty() ||
                         !policy_.slot2.empty() || missions_.challenges();
    if (missions_.shopContent().empty() || !errands) return;
    // A won mission's back button leads to the menu; after a lost one (or with a separate shop
    // content) the menu is opened afresh.
    std::unique_ptr<Session> fresh;
    Session* menu = &battle;
    if (!backInMenu(battle)) {
        fresh = std::make_unique<Session>(shopLibrary(), options_.seed, profile_);
        fresh->line("load 1");
        menu = fresh.get();
    }
    Session& s = *menu;
    if (const bot::ChallengeBot::Layout* window = missions_.challenges()) {
        bot::ChallengeBot claimer(s.world(), *window);  // claimed coins go to the shop
        for (long long i = 0; i < kShopFrameLimit && !claimer.done(); ++i) {
            claimer.beforeFrame();
            s.frame(options_.frameTime);
        }
    }
    // Where the menu has no coin label the bot is told what the menu would show.
    bot::ShopBot buyer(s.world(), policy_, profileValue(s.profile(), "Money"),
                       missions_.shopLayout(), &shopPath_);
    for (long long i = 0; i < kShopFrameLimit && !buyer.done(); ++i) {
        buyer.beforeFrame();
        s.frame(options_.frameTime);
    }
    s.frame(options_.frameTime);
    row.coinsSpent = buyer.spent();
    row.upgradesBought = buyer.bought();
    profile_ = s.profile();
}

std::vector<MissionRow> CampaignRunner::run(std::ostream* progress) {
    std::vector<MissionRow> rows;
    for (int m = options_.first; m <= options_.last; ++m) {
        if (comparison_) {
            if (progress)
                *progress << "\rmission " << m << " of " << options_.first << "-" << options_.last
                          << ", both modes " << comparison_->times() << " times   " << std::flush;
            comparison_->play(m, profile_);
        }
        bool won = false;
        for (int attempt = 1; attempt <= 1 + policy_.retries && !won; ++attempt) {
            if (progress)
                *progress << "\rmission " << m << " of " << options_.first << "-" << options_.last
                          << ", attempt " << attempt << "   " << std::flush;
            MissionRow row = battle(m, attempt);
            won = row.won;
            rows.push_back(row);
        }
        if (!won) break;
    }
    if (progress) {
        int wins = 0;
        for (const MissionRow& r : rows) wins += r.won ? 1 : 0;
        *progress << "\r" << rows.size() << " attempts, " << wins << " won"
                  << (rows.empty() || rows.back().won ? "" : ", stopped at a lost mission")
                  << "          \n";
    }
    return rows;
}

}  // namespace sim
