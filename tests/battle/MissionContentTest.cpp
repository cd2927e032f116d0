// Mission numbers the spawner cannot run are refused when the mission loads (and by the
// content check), with an error that names the scene, the controller and the number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/WorldSetup.hpp"
#include "app/console/ScriptRun.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneFault.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/scene/World.hpp"

namespace fs = std::filesystem;

namespace {

// Makes altered copies of the battle fixture and checks that bad wave settings are refused by each
// of three routes: loading the mission into a world, the library's full content check, and the
// console's load command. FixtureCopy changes one setting in a temporary copy, and the case table
// pairs each change with the reason expected, if any. The scene path here is both the file that is
// edited and the file the error has to name.
const std::string kBattle = "scenes/Battle.json";

// The fixture battle content with one designer value of the controller replaced.
class FixtureCopy {
  public:
    // Edits the text without parsing it: the first "field": followed by exactly one space is
    // found, and everything up to the next comma or newline is replaced. The separator stays, so
    // the JSON remains valid, but the old value must be a plain one, as a list would be cut at its
    // first comma. An unknown field throws, so a misspelt case cannot pass on an unchanged
    // fixture.
    FixtureCopy(const std::string& field, const std::string& value) : content_(files()) {
        std::string text = files().at(kBattle);
        const std::string key = "\"" + field + "\": ";
        const size_t at = text.find(key);
        if (at == std::string::npos) throw std::runtime_error("the fixture has no " + field);
        const size_t end = text.find_first_of(",\n", at);
        text.replace(at, end - at, key + value);
        content_.write(kBattle, text);
    }
    const std::string& dir() const { return content_.dir(); }

  private:
    // Static because it supplies content_'s initial value, before the object is complete. Keys are
    // paths relative to the fixture root with forward slashes on every platform, which is what
    // lets kBattle find its entry. Files other than .json are left out.
    static std::map<std::string, std::string> files() {
        std::map<std::string, std::string> out;
        const fs::path root = battletest::battleContent();
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out[fs::relative(entry.path(), root).generic_string()] = text.str();
        }
        return out;
    }
    TempContent content_;
};

struct Case {
    const char* what;
    const char* field;
    const char* value;
    // Part of the message, searched for after the controller's name. Wave n draws from
    // NumberOfEnemies + (n - 1) * enemiesToAddEachWave templates: starting at 2, wave 3 draws 2 +
    // 2 * 1 = 4; growing by 2, it draws 1 + 2 * 2 = 5. Both exceed the three listed, and both are
    // reported under NumberOfEnemies, whichever field was changed.
    const char* why;  // "" when the content loads
};

// The fixture has three templates, a pool of 1 growing by 1 a wave, and a period of 12 s.
const Case kCases[] = {
    {"the fixture as it is", "waitingTimeBetweenWaves", "12", ""},
    {"a period just over 10 s", "waitingTimeBetweenWaves", "10.5", ""},
    {"a period of exactly 10 s", "waitingTimeBetweenWaves", "10",
     "waitingTimeBetweenWaves: the wave period must be more than 10 s, not 10"},
    {"a period under 10 s", "waitingTimeBetweenWaves", "4",
     "waitingTimeBetweenWaves: the wave period must be more than 10 s, not 4"},
    {"wave 3 drawing from 4 of 3 templates", "NumberOfEnemies", "2",
     "NumberOfEnemies: wave 3 draws from 4 templates, but enemies lists 3"},
    {"a pool that grows past the list", "enemiesToAddEachWave", "2",
     "NumberOfEnemies: wave 3 draws from 5 templates"},
    {"an empty pool", "NumberOfEnemies", "0", "NumberOfEnemies: wave 1 draws from 0 templates"},
};

TEST(MissionContent, UnrunnableWaveNumbersAreRefusedWhenTheMissionLoads) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FixtureCopy copy(c.field, c.value);
        engine::ContentLibrary content;
        // This ordinary load has to succeed for the bad cases too; their refusal is expected only
        // when scene 2 is loaded.
        content.load(copy.dir());
        engine::World world;
        app::setUpWorld(world, {});
        auto& scenes = world.system<engine::SceneManager>();
        scenes.setContent(content);
        scenes.loadScene(1);  // the menu, which runs on when the mission is refused
        const std::optional<engine::ContentError> fault = sceneFault(world, 2);
        const bool refused = !std::string(c.why).empty();
        EXPECT_EQ(fault.has_value(), refused);
        // The full check runs on a fresh library and must throw for exactly the cases that the
        // mission load refuses, so the two cannot drift apart.
        EXPECT_EQ(refused, [&] {
            try {
                engine::ContentLibrary().load(copy.dir(),
                                              engine::ContentLibrary::Checking::kEverything);
                return false;
            } catch (const engine::ContentError&) {
                return true;
            }
        }()) << "the content check";
        if (!fault) continue;
        EXPECT_EQ(fault->file(), kBattle);
        EXPECT_EQ(fault->objectPath(), "Battle");
        // The setting's name is expected in the reason text, not in the separate field.
        EXPECT_EQ(fault->field(), "");
        EXPECT_NE(fault->why().find(std::string("GameplayController: ") + c.why), std::string::npos)
            << fault->what();
    }
}

TEST(MissionContent, TheConsoleReportsARefusedMissionAtItsLoadAndRunsNoFurther) {
    FixtureCopy copy("waitingTimeBetweenWaves", "8");
    TempContent script(
        std::map<std::string, std::string>{{"run.hhs", "print started\nload 2\nprint after\n"}});
    console::ScriptRun run;
    run.script = script.dir() + "/run.hhs";
    run.contentDir = copy.dir();
    std::ostringstream out, err;

    EXPECT_EQ(run.run(out, err), 2);
    // The print before the load appears and the one after it does not, so the script stopped at
    // the refusal. The error goes to the normal output, and the error stream stays empty.
    EXPECT_EQ(out.str(),
              "started\nerror 2: scenes/Battle.json: Battle: GameplayController: "
              "waitingTimeBetweenWaves: the wave period must be more than 10 s, not 8\n");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
