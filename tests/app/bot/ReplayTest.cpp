// A bot's battle recorded by the runner replays to the same state; a changed input does not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/replay/ReplayRun.hpp"
#include "app/replay/SessionRecorder.hpp"
#include "app/sim/SimCommand.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace {

namespace fs = std::filesystem;

std::string sourceTree() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return root ? root : ".";
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One bot run of mission 1, recorded once for every test here.
class Replay : public ::testing::Test {
  protected:
    // Runs before the suite's first test, so the tests share one recording and must not alter it;
    // the changed copy below gets its own file.
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time from deleting each other's
        // directory.
        dir() = fs::temp_directory_path() / ("hillhold-replay-" + std::to_string(getpid()));
        fs::remove_all(dir());
        sim::SimOptions o;
        o.missions = "1";
        o.outDir = dir().string();
        std::ostringstream out, err;
        ASSERT_EQ(sim::runSim(o, sourceTree(), out, err), 0) << err.str();
    }
    static void TearDownTestSuite() { fs::remove_all(dir()); }
    // The static fixture functions have no object to keep the path in, so it lives in a local
    // static, handed out by reference for the set-up to assign.
    static fs::path& dir() {
        static fs::path d;
        return d;
    }
    static fs::path recorded() { return dir() / "replays" / "mission-1-attempt-1.hhr"; }

    // Returns the run's status: the tests expect 0 for a match, 1 for a difference and 2 for a
    // file that is refused. Each call empties out, while err keeps the text of earlier calls.
    int play(const fs::path& file, long long stopAt = -1, const std::string& console = "") {
        replay::ReplayRun run;
        run.file = file.string();
        run.stopAt = stopAt;
        std::istringstream in(console);
        out.str("");
        return run.run(in, out, err);
    }

    std::ostringstream out, err;
};

TEST_F(Replay, ComesOutAsRecorded) {
    const std::string text = readFile(recorded());
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    ASSERT_EQ(text.rfind("# hillhold replay 1\n", 0), 0u);
    EXPECT_NE(text.find("pointer down"), std::string::npos) << "the bot's presses are in it";
    const auto end = text.find("# end: frame ");
    ASSERT_NE(end, std::string::npos);
    // 13 is the length of "# end: frame ", so the stream starts at the frame number; word only
    // takes up the label before the hash.
    std::istringstream endLine(text.substr(end + 13));
    std::string frame, word, hash;
    endLine >> frame >> word >> hash;

    ASSERT_EQ(play(recorded()), 0) << out.str() << err.str();
    EXPECT_EQ(out.str(), "frame " + frame + "\nhash = " + hash + "\nthe same as recorded\n");
}

TEST_F(Replay, AChangedPressComesOutDifferent) {
    std::string text = readFile(recorded());
    // Move the first shot far from where the bot aimed it.
    const auto shot = text.find("pointer down", text.find("pointer down") + 1);
    // The search restarted one character past the first press, so shot is the second "pointer
    // down" in the file.
    ASSERT_NE(shot, std::string::npos);
    const auto eol = text.find('\n', shot);
    // The replacement ends before the newline, so the lines after it stay as recorded.
    text.replace(shot, eol - shot, "pointer down 1900 100");
    const fs::path changed = dir() / "changed.hhr";
    // The unnamed stream closes at the end of this statement, so the text is on disk before play()
    // opens the file.
    std::ofstream(changed) << text;
    EXPECT_EQ(play(changed), 1);
    EXPECT_NE(out.str().find("DIFFERS from the recording"), std::string::npos) << out.str();
}

TEST_F(Replay, StopsAtAFrameAndTakesConsoleCommands) {
    ASSERT_EQ(play(recorded(), 200, "get Time.frameCount\nexpect Scene.active == 2\n"), 0)
        << out.str();
    const std::string o = out.str();
    EXPECT_EQ(o.rfind("frame 200\nhash = ", 0), 0u) << o;
    EXPECT_NE(o.find("Time.frameCount = 200\n"), std::string::npos) << o;
    EXPECT_NE(o.find("ok 2\n"), std::string::npos) << o;
}

TEST_F(Replay, AStopPastTheEndStopsAtTheEnd) {
    // Scene 2 is active at frame 200, but here the console finds scene 1, where the recording
    // ends.
    ASSERT_EQ(play(recorded(), 1000000, "get Scene.active\n"), 0) << out.str();
    EXPECT_NE(out.str().find("Scene.active = 1\n"), std::string::npos) << out.str();
}

TEST_F(Replay, RefusesAFileThatIsNoReplay) {
    // This script is an existing file with another first line; the missing file below must give
    // the same status 2.
    const fs::path script = fs::path(sourceTree()) / "tests" / "battle_win.hhs";
    EXPECT_EQ(play(script), 2);
    EXPECT_NE(err.str().find("expected a file that starts with '# hillhold replay 1'"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(play(dir() / "missing.hhr"), 2);
}

TEST(SessionRecorder, KeepsTheWindowsSignalsInTheirFrames) {
    engine::World world;
    replay::SessionRecorder recorder(world, 7, "");
    auto& input = world.system<engine::Input>();
    // A signal is queued before the frame it belongs to and must be written ahead of it. The two
    // equal frames become "frames 2"; the blur then ends that run, so the third frame is counted
    // anew as "frames 1".
    input.queueBack();
    recorder.frame(0.02);
    recorder.frame(0.02);
    input.queueFocusLost();
    recorder.frame(0.02);
    const std::string text = recorder.text();
    EXPECT_NE(text.find("window back\ndt 0.02"), std::string::npos) << text;
    EXPECT_NE(text.find("frames 2\nwindow blur\nframes 1\n"), std::string::npos) << text;
}

}  // namespace
