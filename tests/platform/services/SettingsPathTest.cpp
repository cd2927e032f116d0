// What may stand at the settings path besides a settings file, and two programs on one folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/World.hpp"
#include "platform/services/FileStoreBackend.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/services/TempDir.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The helper sends a store's problem reports into reports, a fixture member, so a test can still
// read them after the World that owned the store is gone.
class SettingsPathTest : public ::testing::Test {
  protected:
    SettingsStore& openFile(World& w, const std::string& name = "settings") {
        auto& s = w.system<SettingsStore>();
        // The reporter goes in before open, so a problem found while opening is already in reports
        // when this returns.
        s.setReporter([this](const std::string& m) { reports.push_back(m); });
        s.open(dir.file(name));
        return s;
    }
    // There is no save call here: the World ends at the closing brace, and its store writes the
    // value on the way out.
    void saveOne(const std::string& key, int value, const std::string& name = "settings") {
        World w;
        openFile(w, name).setInt(key, value);
    }
    TempDir dir;
    std::vector<std::string> reports;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each stands where the settings file should be: the start must neither block nor read it,
// the thing is kept aside untouched, and the game starts empty and saves a real file.
TEST_F(SettingsPathTest, SomethingOtherThanARegularFileIsSetAsideNotRead) {
    struct Case {
        const char* folder;
        void (*make)(const std::string& path);
        const char* says;
    };
    // Opening a fifo for reading waits for a writer, and /dev/zero never reaches an end, so a
    // start that simply read the path would hang on either.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
        {"zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"big",
         [](const std::string& p) {
             // One byte above the limit. The content is no settings text either, so the message
             // checked below must come from the size and not from a failed decode.
             std::ofstream(p) << std::string(FileStoreBackend::kMaxBytes + 1, 'x');
         },
         "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string settings = std::string(c.folder) + "/settings";
        fs::create_directory(dir.file(c.folder));
        c.make(dir.file(settings));
        reports.clear();
        {
            World w;
            auto& s = openFile(w, settings);
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_TRUE(contains(reports[0], c.says)) << reports[0];
            EXPECT_TRUE(contains(reports[0], "kept as")) << reports[0];
            s.setInt("k", 1);
        }
        // symlink_status judges the entry itself and does not follow it. For the zero case this
        // tells a real file from a link, and below it finds the moved link whatever it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file(settings))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file(settings + ".corrupt-1"))));
        World w;
        EXPECT_EQ(openFile(w, settings).getInt("k"), 1);
    }
    // Moving the link must act on the link and leave the device it points to in place.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

TEST_F(SettingsPathTest, ALinkIsFollowedAndStaysALink) {
    fs::create_directory(dir.file("real"));
    saveOne("k", 1, "real/profile");
    fs::create_symlink(dir.file("real/profile"), dir.file("settings"));
    saveOne("k", 2);
    EXPECT_TRUE(fs::is_symlink(dir.file("settings")));
    World w;
    // Reading the target by its own name shows where the second save went: 2 means it passed
    // through the link, 1 would mean the target was missed.
    EXPECT_EQ(openFile(w, "real/profile").getInt("k"), 2);
    // The streamed message is evaluated on failure alone, when reports has an element, so
    // reports[0] is not touched on an empty vector.
    EXPECT_TRUE(reports.empty()) << reports[0];
}

TEST_F(SettingsPathTest, ALinkToNothingIsReportedAndLeftAlone) {
    fs::create_symlink(dir.file("gone/profile"), dir.file("settings"));
    saveOne("k", 1);
    // saveOne both opens the store and tries to save on quitting, yet the broken link may be
    // reported just once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(contains(reports[0], "cannot follow the link")) << reports[0];
    EXPECT_TRUE(fs::is_symlink(dir.file("settings")));
}

TEST_F(SettingsPathTest, TemporariesOfKilledWritersAreRemovedAtStart) {
    saveOne("k", 1);
    dir.write("settings.tmp-999999", "half a file");
    // Process 1 exists on a running system, so the removal expected here cannot depend on whether
    // the process id in the name is dead.
    dir.write("settings.tmp-1", "");
    // Same suffix pattern but another stem: the clean-up has to match the settings name as well,
    // or it would delete files that belong to others.
    dir.write("unrelated.tmp-5", "mine");
    World w;
    EXPECT_EQ(openFile(w).getInt("k"), 1);
    EXPECT_FALSE(dir.exists("settings.tmp-999999"));
    EXPECT_FALSE(dir.exists("settings.tmp-1"));
    EXPECT_TRUE(dir.exists("unrelated.tmp-5"));
}

TEST_F(SettingsPathTest, ASecondProgramOnTheFolderReadsButNeverWrites) {
    saveOne("k", 1);
    // Two pipes order the processes: a byte on ready says the child has the store open, and a byte
    // on done lets the child change the value and finish.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips destructors, so its fixture does not delete the
    // shared folder. Its World sits in an inner block because that destructor must run to save.
    if (child == 0) {
        {
            World w;
            auto& s = w.system<SettingsStore>();
            s.open(dir.file("settings"));
            char c = 1;
            (void)!::write(ready[1], &c, 1);
            (void)!::read(done[0], &c, 1);  // hold the store until the parent has tried
            s.setInt("k", 5);
        }
        ::_exit(0);
    }
    char c;
    // Blocks until the child holds the store; opening earlier could make the parent the first
    // program instead.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        World w;
        auto& s = openFile(w);
        EXPECT_EQ(s.getInt("k"), 1) << "the second program still sees the progress";
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(contains(reports[0], "in use by another running Hillhold")) << reports[0];
        EXPECT_TRUE(contains(reports[0], std::to_string(child))) << reports[0];
        // This change must be lost: save refuses it below, and the end of this World must not
        // write it either, or the last check would read 9.
        s.setInt("k", 9);
        EXPECT_FALSE(s.save());
    }
    (void)!::write(done[1], &c, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // By now waitpid has returned, so the child has saved 5 and let go of the store, and the next
    // open should have nothing to report.
    reports.clear();
    World w;
    EXPECT_EQ(openFile(w).getInt("k"), 5) << "the first program's save stands";
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsPathTest, ADamagedFileIsQuotedShortAndEscaped) {
    // The first line carries two control bytes, ESC and BEL, and then 100000 letters, so quoting
    // it raw would be both long and able to act on a terminal.
    dir.write("settings", "hillhold-settings \x1b]0;owned\x07" + std::string(100000, 'A') + "\n");
    World w;
    openFile(w);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_LT(reports[0].size(), 300u);
    EXPECT_EQ(reports[0].find('\x1b'), std::string::npos);
    // Control bytes appear as a backslash, x and two upper-case hex digits, and the text around
    // them stays readable.
    EXPECT_TRUE(contains(reports[0], "hillhold-settings \\x1B]0;owned\\x07AAA")) << reports[0];
}

}  // namespace
