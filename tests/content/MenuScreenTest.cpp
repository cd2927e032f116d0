// The game's own menu (content/) as a player meets it: what its notes cover and what its
// badge counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WorldSetup.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

using namespace engine;

namespace {

// Opens the game's real menu scene in a new world on chosen player settings and inspects what it
// shows: whether notes lie over buttons or labels, and what the challenge badge reads. SetUp loads
// the content for each test, and openMenu then builds the world that at, press and badge work on,
// so it has to be called before them. Time moves only by explicit steps of this length, one after
// opening and one after each press.
constexpr double kDt = 1.0 / 60;

// Rectangles that only share an edge do not overlap: one ending at x = 10 and another starting
// there give 10 < 10, which is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// An object counts as inside itself, since the walk up the parents starts at its own transform.
bool inside(const GameObject& go, const GameObject& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

class MenuScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            // A relative path: the test has to run from the directory that holds content/.
            content.load("content");
        } catch (const ContentError& e) {
            FAIL() << e.what();
        }
    }
    // The menu as it opens at a start of the program on a profile with these settings.
    void openMenu(std::initializer_list<std::pair<const char*, int>> values) {
        // Replaces the world of an earlier call, so objects found in that one must not be used
        // afterwards.
        world = std::make_unique<World>();
        app::setUpWorld(*world, {});
        // The settings go in before the scene loads, so the menu opens on them as on a saved
        // profile.
        for (const auto& [key, value] : values) world->system<SettingsStore>().setInt(key, value);
        world->system<SceneManager>().setContent(content);
        world->system<SceneManager>().loadScene(1);
        world->step(kDt);
    }
    GameObject& at(const std::string& path) {
        GameObject* go = world->find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    void press(const std::string& path) {
        Button* b = at(path).getComponent<Button>();
        // In a helper a failed ASSERT leaves only the helper; the test that called it goes on.
        ASSERT_NE(b, nullptr) << path;
        b->press();
        world->step(kDt);
    }
    std::string badge() {
        // A hidden badge is reported as "none", whatever text its label still holds.
        if (!at("UI/ChallengesButton/Badge").activeInHierarchy()) return "none";
        return at("UI/ChallengesButton/Badge/Count").getComponent<Text>()->text;
    }

    // Declared before world and therefore destroyed after it.
    ContentLibrary content;
    std::unique_ptr<World> world;
};

TEST_F(MenuScreenTest, ItsNotesLeaveEveryButtonAndLabelUncovered) {
    struct Case {
        int completed;
        std::vector<std::string> notes;
    } cases[] = {{0, {"UI/WarningMsg"}}, {1, {"UI/ReadMeMsg", "UI/ArcherNestMsg"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completed);
        openMenu({{"LevelCompleted", c.completed}});
        for (const std::string& path : c.notes) {
            GameObject& note = at(path);
            ASSERT_TRUE(note.activeInHierarchy()) << path;
            const Rect covers = note.getComponent<RectTransform>()->rect();
            std::vector<Component*> shown;
            for (Button* b : world->findAll<Button>()) shown.push_back(b);
            for (Text* t : world->findAll<Text>()) shown.push_back(t);
            for (Component* other : shown) {
                const GameObject& go = other->gameObject();
                // A note's own labels and buttons naturally lie within it. Those of another note
                // are not skipped, so two notes shown together must not cover each other's text
                // either.
                if (inside(go, note)) continue;
                EXPECT_FALSE(overlap(covers, go.getComponent<RectTransform>()->rect()))
                    << path << " covers " << go.path();
            }
        }
    }
}

TEST_F(MenuScreenTest, TheBadgeCountsAStepThatAPurchaseCompleted) {
    // One mission won: its step and the two link steps wait; the first upgrade completes the
    // builder's first step.
    openMenu({{"LevelCompleted", 1}, {"Money", 1000}});
    EXPECT_EQ(badge(), "3");
    press("UI/ShopButton");
    press("UI/UpgradeMenu/CastlePage/Row1/healthButton");
    // Confirms that the purchase went through, so that a wrong badge below points at the count and
    // not at the shop.
    EXPECT_EQ(world->system<SettingsStore>().getInt("TotalUpgrades", 0), 1);
    EXPECT_EQ(badge(), "4");
}

}  // namespace
