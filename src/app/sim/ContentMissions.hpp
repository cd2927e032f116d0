#pragma once

#include "app/sim/MissionTable.hpp"

namespace sim {

// The game's own content: scene 1 the menu with its shop window and challenge window, scene
// m + 1 mission m. A mission is entered as a player enters it, by pointer presses on the menu:
// Play for the next unwon mission, else its button on the level map. The shop is that menu's.
class ContentMissions : public MissionTable {
  public:
    // Throws engine::ContentError for faulty content.
    explicit ContentMissions(std::string content);
    std::string battleContent() const override { return content_; }
    std::string shopContent() const override { return content_; }
    int missionCount() const override { return count_; }
    // Throws std::runtime_error when the menu does not lead into the mission (a locked level,
    // a button that never shows).
    void enter(Session& session, int mission) const override;
    const bot::ShopLayout& shopLayout() const override { return bot::ShopLayout::game(); }
    const bot::ChallengeBot::Layout* challenges() const override {
        return &bot::ChallengeBot::game();
    }

  private:
    std::string content_;
    int count_ = 0;
};

}  // namespace sim
