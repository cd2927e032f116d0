#include "app/sim/MissionTable.hpp"

#include "app/sim/Session.hpp"
#include "platform/content/ContentLibrary.hpp"

namespace sim {

FixtureMissions::FixtureMissions(std::string battleContent, std::string shopContent)
    : battle_(std::move(battleContent)), shop_(std::move(shopContent)) {
    engine::ContentLibrary content;
    content.load(battle_);
    while (content.hasScene(count_ + 2)) ++count_;
}

void FixtureMissions::enter(Session& session, int mission) const {
    // The menu brings the profile; the mission then loads as the level selection would.
    session.line("load 1");
    session.line("frames 1");
    session.line("load " + std::to_string(mission + 1));
}

}  // namespace sim
