#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/scene/World.hpp"
#include "platform/services/SettingsFormat.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/services/TempDir.hpp"

using namespace engine;

namespace {

constexpr int kKeys = 16;
constexpr int kRounds = 40;

std::string key(int i) {
    return "key " + std::to_string(i);
}

// One consistent state: every key holds n.
void writeState(SettingsStore& s, int n) {
    for (int i = 0; i < kKeys; ++i) s.setInt(key(i), n);
}

// The writer: new states as fast as it can, saved the way the game saves, until killed.
[[noreturn]] void writeForever(const std::string& path) {
    World w;
    auto& s = w.system<SettingsStore>();
    s.open(path);
    for (int n = s.getInt(key(0)) + 1;; ++n) {
        writeState(s, n);
        w.step(0.001);
    }
}

// The state on disk now, read without a store so nothing is moved aside; 0 when unreadable.
int savedState(const TempDir& dir) {
    SettingsFormat::Values values;
    std::string why;
    if (!SettingsFormat::decode(dir.read("settings"), values, why)) return 0;
    auto it = values.find(key(0));
    return it == values.end() ? 0 : it->second;
}

TEST(SettingsKillTest, WriterKilledAtAnyMomentLeavesExactlyOneWholeState) {
    TempDir dir;
    const std::string path = dir.file("settings");
    {
        World w;
        auto& s = w.system<SettingsStore>();
        s.open(path);
        writeState(s, 0);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int last = 0;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(path);
        // However slow the disk, the first round lets at least one state land before the kill.
        for (int waited = 0; round == 0 && waited < 5000 && savedState(dir) == 0; ++waited)
            usleep(1000);
        usleep(200 + rng() % 15000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        World w;
        auto& s = w.system<SettingsStore>();
        std::string problem;
        s.setReporter([&](const std::string& m) { problem = m; });
        s.open(path);
        ASSERT_EQ(problem, "") << "round " << round;
        ASSERT_EQ(s.values().size(), size_t{kKeys}) << "round " << round;
        const int state = s.getInt(key(0));
        for (int i = 1; i < kKeys; ++i)
            ASSERT_EQ(s.getInt(key(i)), state) << "a partial state, round " << round;
        EXPECT_GE(state, last) << "an older state came back, round " << round;
        last = state;
    }
    EXPECT_GT(last, 0) << "the writer never saved";
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
