#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/desktop/DesktopApp.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/services/SettingsFormat.hpp"

using namespace engine;
namespace fs = std::filesystem;

// The GL driver and SDL keep a few allocations to the end: this program turns leak checks off
// (DesktopAppTest).

namespace {

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server of its own for the length of the test: the game's real window on X11, pressed
// with real pointer events.
class Xvfb {
  public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        const ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (n > 0) display_ = ":" + std::string(number, number + n - (number[n - 1] == '\n'));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Presses for the window, run by a child while the test's thread runs the game: each step is
// xdotool's, at 1920 x 1080 reference points scaled to the 1280 x 720 window.
std::string press(int x, int y) {
    return "xdotool mousemove --window $w " + std::to_string(x * 2 / 3) + " " +
           std::to_string(y * 2 / 3) + " mousedown 1 sleep 0.2 mouseup 1; ";
}

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!have("Xvfb") || !have("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh installs them)";
        if (x.display().empty()) GTEST_SKIP() << "Xvfb did not start";
        setenv("DISPLAY", x.display().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        fs::create_directories(data);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        fs::remove_all(dir);
    }

    desktop::DesktopApp::Status run(long long frames, const std::string& shot) {
        desktop::DesktopOptions o;
        o.contentDir = "content";
        o.dataDir = data.string();
        o.frames = frames;
        o.screenshot = shot;
        return desktop::DesktopApp(o).run(out, err);
    }

    SettingsFormat::Values settings() const {
        std::ifstream in(data / "settings", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        SettingsFormat::Values values;
        std::string why;
        EXPECT_TRUE(SettingsFormat::decode(text, values, why)) << why;
        return values;
    }

    static PngImage shot(const fs::path& file) {
        std::string error;
        auto image = PngImage::load(file.string(), error);
        EXPECT_TRUE(image) << error;
        return image ? *image : PngImage{};
    }

    // The green face of the plank play button, at a 1920 x 1080 reference point.
    static bool green(const PngImage& image, int x, int y) {
        if (image.width != 1280 || image.height != 720) return false;
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y * 2 / 3) * 1280 + x * 2 / 3) * 4];
        return p[1] > p[0] + 40 && p[1] > p[2] + 40;
    }

    Xvfb x;
    fs::path dir = fs::temp_directory_path() / ("game-window-" + std::to_string(::getpid()));
    fs::path data = dir / "data";
    std::ostringstream out, err;
};

TEST_F(GameWindowTest, TheTitleShowsAClickReachesTheMenuAndACoinPackAddsItsCoins) {
    // A player with one mission won, so that the title's button leads to the menu.
    std::ofstream(data / "settings", std::ios::binary)
        << SettingsFormat::encode({{"LevelCompleted", 1}});

    ASSERT_EQ(run(30, (dir / "title.png").string()), desktop::DesktopApp::kClosed) << err.str();
    EXPECT_TRUE(green(shot(dir / "title.png"), 960, 720)) << "the title's Play button";

    // Play on the title; the coin packs; the first pack's buy button; Confirm in the test store's
    // dialogue; once its coins are in the settings file, the shop closed and Quit. Waits are
    // generous: ./test runs tests side by side.
    const std::string saved = "grep -q '^Money=1000$' " + (data / "settings").string();
    const std::string steps =
        "w=$(xdotool search --sync --onlyvisible --name Hillhold | head -1); sleep 3; " +
        press(960, 720) + "sleep 8; " + press(1055, 765) + "sleep 2; " + press(387, 761) +
        "sleep 2; " + press(730, 800) + "for i in $(seq 60); do " + saved +
        " && break; sleep 0.5; done; " + press(1715, 165) + "sleep 1; " + press(1835, 95);
    const pid_t clicker = fork();
    if (clicker == 0) {
        setpgid(0, 0);
        _exit(std::system(steps.c_str()) == 0 ? 0 : 1);
    }
    // Quit ends it; the frame limit only guards against a press that went astray.
    const auto status = run(60 * 60, (dir / "menu.png").string());
    // The presses end with Quit; ones still waiting (a window that never came) are stopped.
    int clicked = 0;
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i) {
        ended = waitpid(clicker, &clicked, WNOHANG) == clicker;
        if (!ended) usleep(100000);
    }
    if (!ended) {
        kill(-clicker, SIGKILL);
        waitpid(clicker, &clicked, 0);
    }
    ASSERT_EQ(status, desktop::DesktopApp::kClosed) << err.str();
    EXPECT_TRUE(ended && WIFEXITED(clicked) && WEXITSTATUS(clicked) == 0) << "the presses";

    const auto values = settings();
    ASSERT_TRUE(values.contains("Money")) << "the profile was not saved";
    EXPECT_EQ(values.at("Money"), 1000) << "the pack's coins, saved";
    // The last frame, as Quit closed the window, is the menu with its play button.
    EXPECT_TRUE(green(shot(dir / "menu.png"), 480, 560)) << "the menu's Play button";
}

}  // namespace

#endif
