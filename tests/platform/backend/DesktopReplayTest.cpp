// The window records its session: real frame times, its catch-up limit and the pointer, saved
// when it closes, and the replay comes out as the session did.
#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/desktop/DesktopApp.hpp"
#include "app/replay/ReplayRun.hpp"

// The GL driver keeps allocations LeakSanitizer cannot name: this program turns leak checks
// off (DesktopAppTest).

namespace {

namespace fs = std::filesystem;

TEST(DesktopReplay, TheWindowsSessionReplaysToTheSameState) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const fs::path dir = fs::temp_directory_path() / ("desktop-replay-" + std::to_string(getpid()));
    fs::create_directories(dir);

    desktop::DesktopOptions o;
    o.contentDir = "tests/fixtures/bot";
    o.dataDir = (dir / "data").string();
    o.frames = 40;
    std::ostringstream out, err;
    const auto status = desktop::DesktopApp(o).run(out, err);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (status == desktop::DesktopApp::kNoWindow) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no GL context here: " << err.str();
    }
    ASSERT_EQ(status, desktop::DesktopApp::kClosed) << err.str();

    const fs::path file = dir / "data" / "last-session.hhr";
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("# fixed step limit: 5\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nload 1\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("# end: frame 40 hash "), std::string::npos) << text.str();

    replay::ReplayRun run;
    run.file = file.string();
    std::istringstream noConsole;
    std::ostringstream played;
    EXPECT_EQ(run.run(noConsole, played, err), 0) << played.str() << err.str();
    EXPECT_NE(played.str().find("the same as recorded"), std::string::npos) << played.str();
    fs::remove_all(dir);
}

}  // namespace

#endif
