/*
 * Walks the challenge window page by page with at most one press per look. think() opens the
 * window, then page_ moves through the layout while each page is shown by its tab and its cards
 * are claimed one at a time. When the pages run out it closes the window and sets done_, and
 * done() turns true once the hand has finished that last press.
 */
#include "app/bot/ChallengeBot.hpp"

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace bot {

namespace {

constexpr int kThinkEvery = 3;
// Without this, frame 0 would be a look too, as 0 is a multiple of three.
constexpr long long kFirstLook = 3;

ChallengeBot::Layout makeGame() {
    const std::string window = "UI/ChallengeMenu";
    ChallengeBot::Layout l{"UI/ChallengesButton", window, window + "/CloseButton", {}};
    const std::pair<const char*, const char*> numbered[] = {
        {"Kill", "Kill"}, {"Victory", "Victory"}, {"Upgrade", "Upgrade"}, {"Misc", "Misc"}};
    for (const auto& [name, card] : numbered) {
        ChallengeBot::Page p{window + "/" + name + "Tab", window + "/" + name + "Page", {}};
        // Builds paths such as "UI/ChallengeMenu/KillPage/Kill1" up to "Kill6"; think() adds
        // "/Claim" to reach the button.
        for (int i = 1; i <= 6; ++i) p.cards.push_back(p.page + "/" + card + std::to_string(i));
        l.pages.push_back(p);
    }
    ChallengeBot::Page social{window + "/SocialTab", window + "/SocialPage", {}};
    for (const char* card : {"Twitter", "Discord", "Soon"})
        social.cards.push_back(social.page + "/" + card);
    l.pages.push_back(social);
    return l;
}

}  // namespace

const ChallengeBot::Layout& ChallengeBot::game() {
    static const Layout layout = makeGame();
    return layout;
}

ChallengeBot::ChallengeBot(engine::World& world, const Layout& layout)
    : layout_(layout), screen_(world), hand_(world.system<engine::Input>()) {}

void ChallengeBot::beforeFrame() {
    if (!hand_.busy() && !done_ && frame_ >= kFirstLook && frame_ % kThinkEvery == 0) think();
    hand_.beforeFrame();
    ++frame_;
}

bool ChallengeBot::press(const std::string& path) {
    const auto at = screen_.button(path);
    if (!at) return false;
    hand_.tap(*at);
    return true;
}

void ChallengeBot::think() {
    if (!opened_) {
        // Set before the press, so opening is tried once; if the window is not shown on the next
        // look, the visit ends.
        opened_ = true;
        if (!screen_.shown(layout_.window) && press(layout_.open)) return;
    }
    if (!screen_.shown(layout_.window)) {
        done_ = true;  // no window to claim from
        return;
    }
    while (page_ < layout_.pages.size()) {
        const Page& p = layout_.pages[page_];
        if (!screen_.shown(p.page)) {
            if (press(p.tab)) return;
            ++page_;  // a tab that cannot be pressed: nothing to claim there
            continue;
        }
        // Returns after one claim and scans the page again on the next look, leaving it only when
        // no card has a button left to press.
        for (const std::string& card : p.cards)
            if (!pressed_.count(card) && press(card + "/Claim")) {
                pressed_.insert(card);  // once a visit, whatever the window does with it
                ++claimed_;
                return;
            }
        ++page_;
    }
    press(layout_.close);
    done_ = true;
}

}  // namespace bot
