#include "app/sim/ContentMissions.hpp"

#include <stdexcept>

#include "app/bot/Hand.hpp"
#include "app/bot/ScreenReader.hpp"
#include "app/sim/Session.hpp"
#include "battle/GameplayController.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace sim {

namespace {

constexpr double kMenuFrame = 0.02;
constexpr int kButtonWait = 50;     // frames a button may take to show
constexpr int kLoadWait = 1500;     // frames the mission may take to load behind the bar
constexpr int kLevelsPerPage = 25;  // missions on one page of the level map
constexpr int kEndingScene = 127;   // the story's ending, after the last mission
// Notes the menu shows a new player over everything; each goes with a press.
constexpr const char* kNotes[] = {"UI/WarningMsg", "UI/ReadMeMsg", "UI/ArcherNestMsg"};

class MenuFinger {
  public:
    explicit MenuFinger(Session& s)
        : session_(s), screen_(s.world()), hand_(s.world().system<engine::Input>()) {}

    // Presses the button once it shows; false when it never does.
    bool press(const std::string& path, int wait = kButtonWait) {
        for (int i = 0; i < wait; ++i) {
            if (const auto at = screen_.button(path)) {
                hand_.tap(*at);
                while (hand_.busy()) step();
                step();
                return true;
            }
            step();
        }
        return false;
    }
    void step() {
        hand_.beforeFrame();
        session_.frame(kMenuFrame);
    }

  private:
    Session& session_;
    bot::ScreenReader screen_;
    bot::Hand hand_;
};

}  // namespace

ContentMissions::ContentMissions(std::string content) : content_(std::move(content)) {
    engine::ContentLibrary library;
    library.load(content_);
    while (library.hasScene(count_ + 2) && count_ + 2 < kEndingScene) ++count_;
}

void ContentMissions::enter(Session& session, int mission) const {
    session.line("load 1");
    MenuFinger finger(session);
    for (int i = 0; i < 3; ++i) finger.step();
    for (const char* note : kNotes) finger.press(note, 1);

    // The player knows which mission comes next; Play leads there, the level map elsewhere.
    const int completed = profileValue(session.profile(), "LevelCompleted");
    bool pressed = false;
    if (mission == completed + 1) {
        pressed = finger.press("UI/StartButton");
    } else if (finger.press("UI/LevelsButton")) {
        const int page = (mission - 1) / kLevelsPerPage + 1;
        pressed = true;
        for (int p = 1; p < page && pressed; ++p)
            pressed = finger.press("UI/Levels/Page" + std::to_string(p) + "/NextButton");
        pressed = pressed && finger.press("UI/Levels/Page" + std::to_string(page) + "/Mission" +
                                          std::to_string(mission));
    }
    if (!pressed)
        throw std::runtime_error("mission " + std::to_string(mission) +
                                 ": the menu shows no button that leads there");
    for (int i = 0; i < kLoadWait; ++i) {
        const auto* battle = session.world().findFirst<hillhold::GameplayController>();
        if (battle && battle->CurrentLevel == mission) return;
        finger.step();
    }
    throw std::runtime_error("mission " + std::to_string(mission) +
                             ": did not load from the menu (locked on the level map?)");
}

}  // namespace sim
