/*
 * Checks how settings travel from a store in a World to its backing and back. Many tests open a
 * store, change values, let a frame end or close the store, and then read the result through a
 * fresh World. The file tests also cover damaged, blocked and missing paths, where problems must
 * reach the reporter once and old data must survive. A backing in memory counts writes, so the
 * moment of saving can be checked exactly. The last test needs no store and checks the folder
 * derived from the environment.
 */
#include "platform/services/SettingsStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/scene/World.hpp"
#include "platform/services/SettingsFormat.hpp"
#include "platform/services/TempDir.hpp"

using namespace engine;

namespace {

// A backing in memory that counts writes; its state outlives it, for checks after close().
struct MemoryBackend : StoreBackend {
    struct State {
        std::string text;
        // Kept apart from text so that an absent store differs from a stored one whose text is
        // empty.
        bool stored = false;
        bool unreadable = false;
        int writes = 0;
    };
    explicit MemoryBackend(State& s) : state(s) {}
    State& state;
    // unreadable wins over stored, and until the first write the answer is Absent, which is no
    // error.
    Read read(std::string& out, std::string&) override {
        out = state.text;
        if (state.unreadable) return Read::Failed;
        return state.stored ? Read::Ok : Read::Absent;
    }
    bool write(const std::string& t, std::string&) override {
        ++state.writes;
        state.text = t;
        state.stored = true;
        return true;
    }
    // Refusing here, together with unreadable, gives a store that can be neither read nor moved
    // out of the way.
    bool setAside(std::string&, std::string&) override { return false; }
    std::string location() const override { return "memory"; }
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    // A store on the file, with every report collected.
    SettingsStore& openFile(World& w, const std::string& name = "settings") {
        auto& s = w.system<SettingsStore>();
        s.setReporter([this](const std::string& m) { reports.push_back(m); });
        s.open(dir.file(name));
        return s;
    }
    TempDir dir;
    std::vector<std::string> reports;
};

TEST_F(SettingsStoreTest, AnyKeyAndValueRoundTripsThroughTheFile) {
    // Several keys imitate the file's own syntax: an equals sign, a line break, a percent escape,
    // an end line and the header. A key such as %41 must not come back as the letter A. The key
    // with a NUL gives its length, since a plain literal would stop at that byte.
    const std::map<std::string, int, std::less<>> values = {
        {"plain", 1},       {"with space", -5},
        {"a=b", INT_MAX},   {"line\nbreak", INT_MIN},
        {"%41", 0},         {"", 7},
        {"\xc3\xbc", 3},    {std::string("\0\x7f", 2), 9},
        {"end 0 0000", 11}, {"hillhold-settings 1", 12}};
    {
        World w;
        auto& s = openFile(w);
        for (auto& [k, v] : values) s.setInt(k, v);
    }  // quitting saves
    World w;
    auto& s = openFile(w);
    EXPECT_EQ(s.values(), values);
    EXPECT_TRUE(reports.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(dir.read("settings").rfind("hillhold-settings 1\n", 0), 0u);
}

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheDefaultAndDeletionsPersist) {
    World w;
    auto& s = openFile(w);
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getInt("missing", 42), 42);
    EXPECT_FALSE(s.hasKey("missing"));
    s.setInt("a", 1);
    s.setInt("b", 2);
    s.setInt("c", 3);
    s.deleteKey("b");
    // The frame's end does the saving here: w is still alive when w2 opens the same file, so no
    // destructor has run yet.
    w.step(0.02);
    World w2;
    auto& again = openFile(w2);
    EXPECT_EQ(again.getInt("a"), 1);
    EXPECT_FALSE(again.hasKey("b"));
    again.deleteAll();
    // close has to write the emptied map by itself, as no frame is stepped in w2.
    again.close();
    World w3;
    EXPECT_TRUE(openFile(w3).values().empty());
}

TEST_F(SettingsStoreTest, WritesOnlyAtTheEndOfAFrameThatChangedSomething) {
    World w;
    auto& s = w.system<SettingsStore>();
    MemoryBackend::State mem;
    s.open(std::make_unique<MemoryBackend>(mem));
    // writes is the running total after the frame, not the step's own share. The fifth step makes
    // three changes but moves the total from 1 to 2, and a second deleteAll on an empty store
    // leaves it at 3.
    struct Step {
        std::function<void()> change;
        int writes;
    } steps[] = {
        {[] {}, 0},
        {[&] { s.setInt("k", 1); }, 1},
        {[&] { s.setInt("k", 1); }, 1},  // same value
        {[&] { s.deleteKey("other"); }, 1},
        {[&] { s.setInt("k", 2), s.setInt("j", 3), s.deleteKey("j"); }, 2},
        {[&] { s.deleteAll(); }, 3},
        {[&] { s.deleteAll(); }, 3},
    };
    int before = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(mem.writes, before) << "nothing is written before the frame ends, step " << i;
        w.step(0.02);
        EXPECT_EQ(mem.writes, steps[i].writes) << "step " << i;
        before = mem.writes;
    }
    s.setInt("late", 1);
    s.close();
    EXPECT_EQ(mem.writes, 4) << "close saves what the last frame did not";
}

TEST_F(SettingsStoreTest, EveryDamagedTextIsRefused) {
    const std::string good = SettingsFormat::encode({{"level", 12}, {"sound", 1}});
    SettingsFormat::Values out;
    std::string why;
    ASSERT_TRUE(SettingsFormat::decode(good, out, why)) << why;
    // Runs from the empty text up to the text without its last byte, so even a lost final line
    // break has to be noticed.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(SettingsFormat::decode(good.substr(0, n), out, why)) << "cut at " << n;
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // Flips one bit, which can leave the text well formed: the digit 1 becomes 5. Syntax alone
        // cannot catch that, so decoding must also verify the content.
        bad[i] ^= 0x04;
        EXPECT_FALSE(SettingsFormat::decode(bad, out, why)) << "byte " << i << " changed";
    }
    EXPECT_FALSE(SettingsFormat::decode(good + "x=1\n", out, why));
    EXPECT_FALSE(SettingsFormat::decode("hillhold-settings 2\nend 0 0\n", out, why));
    // out was filled by the one successful decode at the top; the failed ones since then must not
    // have changed it.
    EXPECT_EQ(out, (SettingsFormat::Values{{"level", 12}, {"sound", 1}}));
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideReportedOnceAndTheStoreStartsEmpty) {
    const std::string good = SettingsFormat::encode({{"level", 12}});
    // A cut file, an empty one and one that was no settings text. An empty file counts as damage,
    // not as an absent store.
    const std::string damaged[] = {good.substr(0, good.size() - 3), "", "garbage\n"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        dir.write("settings", damaged[i]);
        reports.clear();
        World w;
        auto& s = openFile(w);
        EXPECT_TRUE(s.values().empty());
        // The folder lives through the whole loop, so the copies pile up as corrupt-1, corrupt-2
        // and corrupt-3.
        const std::string aside = "settings.corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(dir.read(aside), damaged[i]) << "earlier copies are never overwritten";
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(aside), std::string::npos) << reports[0];
        EXPECT_EQ(s.lastError(), reports[0]);
        s.setInt("fresh", 1);
        // Saving works again after the move, so neither these frames nor close may repeat the
        // report.
        for (int f = 0; f < 3; ++f) w.step(0.02);
        s.close();
        EXPECT_EQ(reports.size(), 1u);
    }
    reports.clear();
    World w;
    // The last round saved a good file over the freed path, and opening it must give the value
    // without a new report.
    EXPECT_EQ(openFile(w).getInt("fresh"), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreTest, UnreadableStoreIsMovedAsideAndAProblemBeforeAReporterStillArrives) {
    std::filesystem::create_directory(dir.file("settings"));
    World w;
    auto& s = w.system<SettingsStore>();
    // No reporter is set yet, so the store has to hold the problem until one arrives.
    s.open(dir.file("settings"));
    EXPECT_FALSE(s.lastError().empty());
    s.setReporter([this](const std::string& m) { reports.push_back(m); });
    // The first reporter has already received the held problem; setting another must not deliver
    // it again, hence one report in total.
    s.setReporter([this](const std::string& m) { reports.push_back(m); });
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("settings.corrupt-1")));
    s.setInt("k", 5);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("settings")));
}

TEST_F(SettingsStoreTest, StoreThatCannotBeMovedAsideIsNeverOverwritten) {
    MemoryBackend::State mem;
    mem.unreadable = true;
    World w;
    auto& s = w.system<SettingsStore>();
    s.open(std::make_unique<MemoryBackend>(mem));
    EXPECT_NE(s.lastError().find("will not be saved"), std::string::npos) << s.lastError();
    s.setInt("k", 1);
    w.step(0.02);
    EXPECT_FALSE(s.save());
    s.close();
    // The end of a frame, an explicit save and close each had a chance to write over the
    // unreadable data, and none may have taken it.
    EXPECT_EQ(mem.writes, 0);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileIsReportedOnceAndRetried) {
    {
        World w;
        openFile(w).setInt("k", 1);
    }
    const std::string before = dir.read("settings");
    // A folder under the name of this process's temporary file makes the write fail before the
    // settings file itself is touched.
    const std::string blocker = dir.file("settings.tmp-" + std::to_string(getpid()));
    std::filesystem::create_directory(blocker);

    World w;
    auto& s = openFile(w);
    s.setInt("k", 2);
    EXPECT_FALSE(s.save());
    for (int f = 0; f < 3; ++f) w.step(0.02);
    EXPECT_EQ(dir.read("settings"), before);
    // One explicit save and three frames have failed by now, yet the repeated failure is reported
    // once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("not saved"), std::string::npos) << reports[0];

    std::filesystem::remove(blocker);
    // No value is set again: the change to 2 must still be pending after the failures for this
    // frame to write it.
    w.step(0.02);
    World w2;
    EXPECT_EQ(openFile(w2).getInt("k"), 2) << "the next frame tried again";
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreatedAndAFileInTheWayIsReported) {
    World w;
    auto& s = openFile(w, "deep/er/settings");
    s.setInt("k", 1);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(dir.exists("deep/er/settings"));

    // A plain file stands where a folder is needed, so the path below it cannot be created.
    dir.write("plainfile", "x");
    World w2;
    auto& blocked = openFile(w2, "plainfile/settings");
    blocked.setInt("k", 1);
    EXPECT_FALSE(blocked.save());
    // Both stores report into the same vector, so a count of 1 also shows that creating the
    // missing folders was silent.
    EXPECT_EQ(reports.size(), 1u);
}

// open is not called at all, and save still answers true because having no backing is not a
// failure.
TEST_F(SettingsStoreTest, WithoutABackingTheStoreLivesInMemory) {
    World w;
    auto& s = w.system<SettingsStore>();
    s.setInt("k", 3);
    w.step(0.02);
    EXPECT_TRUE(s.save());
    EXPECT_EQ(s.getInt("k"), 3);
    EXPECT_TRUE(s.lastError().empty());
}

TEST(SettingsDataDir, FollowsXdgThenHome) {
    // nullptr stands for an unset variable and "" for one set to nothing. An unset, empty or
    // relative XDG_DATA_HOME falls back to HOME, and with neither the result is empty.
    struct Case {
        const char* xdg;
        const char* home;
        std::string want;
    } cases[] = {
        {"/x/data", "/home/p", "/x/data/hillhold"},
        {"relative", "/home/p", "/home/p/.local/share/hillhold"},
        {"", "/home/p", "/home/p/.local/share/hillhold"},
        {nullptr, "/home/p", "/home/p/.local/share/hillhold"},
        {nullptr, nullptr, ""},
    };
    // Copies the value into a string, because the pointer from getenv may go stale once setenv or
    // unsetenv changes the variable.
    auto keep = [](const char* n) {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The environment belongs to the whole process, so both values are put back after the loop for
    // tests that run later.
    const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    auto set = [](const char* n, const char* v) { v ? setenv(n, v, 1) : unsetenv(n); };
    for (const auto& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultDataDir(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
    set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
    EXPECT_EQ(SettingsStore::pathIn("/d"), "/d/settings");
}

}  // namespace
