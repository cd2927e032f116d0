// The shop through the script console with the settings store in a data folder, as
// `hillhold script --data-dir` runs it: what a purchase saves is in the file for the next run,
// and a refused purchase leaves the file as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/console/ScriptConsole.hpp"

namespace {

namespace fs = std::filesystem;

class ShopProfileFileTest : public ::testing::Test {
  protected:
    ShopProfileFileTest()
        : dir(fs::temp_directory_path() / ("hillhold_shop_profile-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
    }
    ~ShopProfileFileTest() override { fs::remove_all(dir); }

    // One run of the console on the shop fixture and the data folder; returns what it printed.
    std::string run(const std::string& script) {
        const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
        std::ostringstream out;
        console::ScriptConsole console(out);
        console.loadContent(std::string(root ? root : ".") + "/tests/fixtures/shop");
        console.openStore(dir.string());
        std::istringstream in(script);
        EXPECT_EQ(console.run(in), console::ScriptConsole::kPassed) << out.str();
        return out.str();
    }

    fs::path dir;
};

TEST_F(ShopProfileFileTest, APurchaseIsInTheFileForTheNextRunAndARefusalIsNot) {
    run("store set Money 149\n");

    // The profile reads 149 coins: the health upgrade (150) is refused.
    run("load 1\nframes 1\nclick Menu/Castle/Health/Buy\nframes 1\n"
        "expect Menu/Messages/Message.active == true\n");
    EXPECT_EQ(run("store get Money\nstore get CastleLevel\nstore get TotalUpgrades\n"),
              "store Money = 149\nstore CastleLevel = none\nstore TotalUpgrades = none\n");

    // One more coin, then two purchases on two pages in one run.
    run("store set Money 400\n");
    run("load 1\nframes 1\nclick Menu/Castle/Health/Buy\nclick Menu/Magic/Time/Buy\n"
        "click Menu/Magic/Time/Select/Slot2\nframes 1\n");

    // A later run's profile starts from the file: coins, levels, count, slot and page texts.
    EXPECT_EQ(run("load 1\nframes 1\n"
                  "get #GameManager.Money\nget #GameManager.CastleLevel\n"
                  "get #GameManager.TimeSpell\nget #GameManager.Slot2\n"
                  "get #GameManager.TotalUpgrades\n"
                  "get Menu/Castle/Health/Level:Text.text\nget Menu/Magic/Time/InSlot2.active\n"),
              "#GameManager.Money = 0\n"
              "#GameManager.CastleLevel = 1\n"
              "#GameManager.TimeSpell = 1\n"
              "#GameManager.Slot2 = 2\n"
              "#GameManager.TotalUpgrades = 2\n"
              "Menu/Castle/Health/Level:Text.text = \"Level 2    300HP\"\n"
              "Menu/Magic/Time/InSlot2.active = true\n");
}

}  // namespace
