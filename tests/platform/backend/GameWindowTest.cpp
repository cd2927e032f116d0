// The game's real window on an X server of its own (Xvfb), played as a person plays it: a
// player on a thread of its own looks at what X shows of the window (xwd) and presses with
// xdotool, waiting each time until the window shows what it expects, so that a slow machine
// only makes the journey longer.
#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/DesktopApp.hpp"
#include "app/replay/ReplayRun.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/services/SettingsFormat.hpp"

using namespace engine;
namespace fs = std::filesystem;

// The GL driver and SDL keep a few allocations to the end: this program turns leak checks off
// (DesktopAppTest).

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// How long the player waits for one thing to show; ./test runs tests side by side, and a
// loaded two-core machine draws this debug build slowly.
constexpr double kPatience = 90;

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// An X server of its own for the length of the test.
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
        // Xvfb writes the number and its newline apart, and dies if the pipe is gone between.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty() && c == '\n') display_ = ":" + number;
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

// xwd's window dump (ZPixmap, 24 bits of colour in 32-bit pixels, as Xvfb keeps them) as RGBA
// rows, top first. None when the dump is of another kind.
std::optional<PngImage> readXwd(const std::string& bytes) {
    auto field = [&](size_t i) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + i * 4;
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    };
    if (bytes.size() < 100) return std::nullopt;
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5),
                   byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                   redMask = field(14), greenMask = field(15), blueMask = field(16),
                   colours = field(19);
    const size_t first = headerSize + size_t{colours} * 12;
    if (format != 2 || bitsPerPixel != 32 || redMask != 0xff0000 || greenMask != 0xff00 ||
        blueMask != 0xff || bytes.size() < first + size_t{bytesPerLine} * height)
        return std::nullopt;
    PngImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.reserve(size_t{width} * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p =
                reinterpret_cast<const uint8_t*>(bytes.data()) + first + y * bytesPerLine + x * 4;
            // Least significant byte first: blue, green, red.
            const bool lsb = byteOrder == 0;
            image.rgba.insert(image.rgba.end(),
                              {lsb ? p[2] : p[1], lsb ? p[1] : p[2], lsb ? p[0] : p[3], 255});
        }
    return image;
}

struct Rgb {
    int r, g, b;
};

// Faces of the game's buttons as the window draws them.
constexpr Rgb kGreen{90, 158, 62};         // play, to battle, resume, buy, confirm
constexpr Rgb kPlank{154, 98, 52};         // next, menu
constexpr Rgb kWood{192, 136, 80};         // the menu's round quit button
constexpr Rgb kRed{200, 67, 47};           // close, cancel
constexpr Rgb kYellow{233, 183, 60};       // the lesson's continue
constexpr Rgb kArcher{63, 134, 200};       // the archer's button while it can be called
constexpr Rgb kArcherCalled{35, 74, 110};  // ... and once it is on the castle
constexpr Rgb kDaySky{152, 201, 235};      // the first page of the story
constexpr Rgb kDuskSun{255, 177, 92};      // the second

// A point of the 1920 x 1080 reference, as the console's points are.
struct Point {
    int x, y;
};

// What a point of the picture should show.
struct Spot {
    Point at;
    Rgb colour;
    bool shown = true;  // false: anything but that colour
};

bool shows(const PngImage& image, std::initializer_list<Spot> spots) {
    if (image.width != kWidth || image.height != kHeight) return false;
    for (const Spot& s : spots) {
        const uint8_t* p =
            &image.rgba[(static_cast<size_t>(s.at.y * 2 / 3) * kWidth + s.at.x * 2 / 3) * 4];
        const bool near = std::abs(p[0] - s.colour.r) <= 30 && std::abs(p[1] - s.colour.g) <= 30 &&
                          std::abs(p[2] - s.colour.b) <= 30;
        if (near != s.shown) return false;
    }
    return true;
}

// The player: looks at the window through X and presses it with xdotool, at reference points
// scaled to the 1280 x 720 window. Every wait ends early once the game has ended.
class WindowPlayer {
  public:
    WindowPlayer(fs::path dir, const std::atomic<bool>& gameEnded)
        : dir_(std::move(dir)), ended_(gameEnded) {}

    bool findWindow() {
        std::string id;
        const bool found = waitUntil("the game's window", [&] {
            FILE* p = popen(
                "timeout 5 xdotool search --sync --onlyvisible --name '^Hillhold$' "
                "2>/dev/null | head -1",
                "r");
            if (!p) return false;
            char line[64] = {};
            const bool read = fgets(line, sizeof line, p) != nullptr;
            pclose(p);
            id = read ? std::to_string(std::strtoul(line, nullptr, 10)) : "";
            return read && id != "0";
        });
        window_ = id;
        return found;
    }

    // Looks four times a second until the window shows `what`; the last picture is kept as
    // NAME.png.
    bool waitFor(const std::string& name, const std::function<bool(const PngImage&)>& what) {
        const bool seen = waitUntil(name, [&] {
            picture_ = look();
            return picture_ && what(*picture_);
        });
        if (picture_) picture_->save((dir_ / (name + ".png")).string());
        return seen;
    }
    bool waitFor(const std::string& name, std::initializer_list<Spot> spots) {
        const std::vector<Spot> copy(spots);
        return waitFor(name, [&](const PngImage& image) {
            for (const Spot& s : copy)
                if (!shows(image, {s})) return false;
            return true;
        });
    }

    bool waitUntil(const std::string& name, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(kPatience * 1000));
        while (!ended_) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        missed_ = name;
        return false;
    }

    void press(Point p) { drag({p}); }
    // Down at the first point, through the others, up at the last.
    void drag(std::initializer_list<Point> path) {
        std::string steps;
        for (const Point& p : path)
            steps += " mousemove --window " + window_ + " " + std::to_string(p.x * 2 / 3) + " " +
                     std::to_string(p.y * 2 / 3) + (steps.empty() ? " mousedown 1" : "") +
                     " sleep 0.2";
        run("xdotool" + steps + " mouseup 1");
        ++presses_;
    }
    // To the window under the pointer, as X has no window manager to give the focus.
    void key(const char* name) { run(std::string("xdotool key ") + name); }

    // The window's close button, as a window manager would report it.
    void closeWindow() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    // Saves the session's replay with F5 until it holds the release of every press so far: then
    // the game has stepped a frame with each.
    bool waitUntilHeard(const fs::path& replay) {
        return waitUntil("every press in the replay", [&] {
            key("F5");
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            return count(readFile(replay), "\npointer up ") >= presses_;
        });
    }

    const std::string& missed() const { return missed_; }

  private:
    std::optional<PngImage> look() {
        const fs::path dump = dir_ / "window.xwd";
        if (!run("xwd -silent -id " + window_ + " > " + dump.string())) return std::nullopt;
        return readXwd(readFile(dump));
    }
    static bool run(const std::string& command) {
        return std::system((command + " 2>/dev/null").c_str()) == 0;
    }

    fs::path dir_;
    const std::atomic<bool>& ended_;
    std::string window_;
    std::optional<PngImage> picture_;
    size_t presses_ = 0;
    std::string missed_;
};

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "xdotool", "xwd"})
            if (!have(program))
                GTEST_SKIP() << "needs Xvfb, xdotool and xwd (tools/install-deps.sh installs "
                                "them)";
        if (x.display().empty()) GTEST_SKIP() << "Xvfb did not start";
        setenv("DISPLAY", x.display().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        fs::create_directories(data);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        // The player's pictures stay for a look when something failed.
        if (HasFailure())
            std::cerr << "the window's pictures are in " << dir << "\n";
        else
            fs::remove_all(dir);
    }

    // Runs the game's window while `journey` plays it on a thread of its own, until the window
    // closes. The frame limit only guards against a journey that went astray and did not close
    // the window; a journey that fails closes it at once.
    desktop::DesktopApp::Status play(const std::function<bool(WindowPlayer&)>& journey,
                                     const std::string& lastFrame) {
        std::atomic<bool> ended{false};
        WindowPlayer player(dir, ended);
        std::thread thread([&] {
            if (!player.findWindow() || !journey(player)) {
                missed = player.missed();
                player.closeWindow();
            }
        });
        desktop::DesktopOptions o;
        o.contentDir = "content";
        o.dataDir = data.string();
        o.frames = 60 * 60 * 10;
        o.screenshot = (dir / lastFrame).string();
        const auto status = desktop::DesktopApp(o).run(out, err);
        ended = true;
        thread.join();
        return status;
    }

    SettingsFormat::Values settings() const {
        SettingsFormat::Values values;
        std::string why;
        EXPECT_TRUE(SettingsFormat::decode(readFile(data / "settings"), values, why)) << why;
        return values;
    }

    static PngImage shot(const fs::path& file) {
        std::string error;
        auto image = PngImage::load(file.string(), error);
        EXPECT_TRUE(image) << error;
        return image ? *image : PngImage{};
    }

    Xvfb x;
    // One folder a test, so that one left for a look does not feed the next.
    fs::path dir = fs::temp_directory_path() /
                   ("game-window-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";
    std::ostringstream out, err;
    std::string missed;  // what the journey waited for and never saw
};

// The menu's play and quit buttons.
const std::initializer_list<Spot> kMenu{{{480, 558}, kGreen}, {{1835, 90}, kWood}};

TEST_F(GameWindowTest, TheTitleShowsAClickReachesTheMenuAndACoinPackAddsItsCoins) {
    // A player with one mission won, so that the title's button leads to the menu.
    std::ofstream(data / "settings", std::ios::binary)
        << SettingsFormat::encode({{"LevelCompleted", 1}});

    const auto status = play(
        [&](WindowPlayer& p) {
            // Play on the title; the coin packs; the first pack's buy button; Confirm in the
            // test store's dialogue; once its coins are in the settings file, the shop closed
            // and Quit.
            if (!p.waitFor("title", {{{960, 717}, kGreen}})) return false;
            p.press({960, 720});
            if (!p.waitFor("menu", kMenu)) return false;
            p.press({1055, 765});
            if (!p.waitFor("coin packs", {{{1747, 195}, kRed}, {{495, 787}, kGreen}})) return false;
            p.press({387, 761});
            if (!p.waitFor("store dialogue", {{{660, 825}, kGreen}, {{1275, 825}, kRed}}))
                return false;
            p.press({730, 800});
            if (!p.waitUntil("the pack's coins saved", [&] {
                    return readFile(data / "settings").find("\nMoney=1000\n") != std::string::npos;
                }))
                return false;
            p.press({1715, 165});
            if (!p.waitFor("menu again", kMenu)) return false;
            p.press({1835, 95});
            return true;
        },
        "menu.png");

    ASSERT_EQ(status, desktop::DesktopApp::kClosed) << err.str();
    EXPECT_EQ(missed, "") << "the window never showed this";
    const auto values = settings();
    ASSERT_TRUE(values.contains("Money")) << "the profile was not saved";
    EXPECT_EQ(values.at("Money"), 1000) << "the pack's coins, saved";
    // The last frame, as Quit closed the window, is the menu with its play button.
    EXPECT_TRUE(shows(shot(dir / "menu.png"), kMenu)) << "the menu's last frame";
}

TEST_F(GameWindowTest, ANewPlayerGoesFromTheMenuToMissionOneAndAPressShoots) {
    const fs::path replay = data / "last-session.hhr";
    const auto status = play(
        [&](WindowPlayer& p) {
            // A fresh data folder: the title's button opens the story; from its last page the
            // menu, and the menu's play button starts mission 1 with its lesson.
            if (!p.waitFor("title", {{{960, 717}, kGreen}})) return false;
            p.press({960, 720});
            if (!p.waitFor("story 1", {{{1560, 1020}, kPlank}, {{960, 150}, kDaySky}}))
                return false;
            p.press({1655, 999});
            if (!p.waitFor("story 2", {{{1560, 1020}, kPlank}, {{1282, 225}, kDuskSun}}))
                return false;
            p.press({1655, 999});
            if (!p.waitFor("story 3", {{{1560, 1020}, kGreen}, {{150, 1020}, kPlank}}))
                return false;
            p.press({260, 999});
            if (!p.waitFor("menu", kMenu)) return false;
            p.press({480, 558});
            if (!p.waitFor("lesson", {{{1050, 757}, kYellow}})) return false;
            p.press({960, 735});
            // The lesson gone, the archer called, and a press on the field from the right
            // towards the middle, let go there.
            if (!p.waitFor("battle", {{{1050, 757}, kYellow, false}, {{99, 975}, kArcher}}))
                return false;
            p.press({99, 975});
            if (!p.waitFor("archer", {{{99, 975}, kArcherCalled}})) return false;
            p.drag({{1500, 500}, {1350, 600}, {1200, 700}});
            if (!p.waitUntilHeard(replay)) return false;
            p.waitFor("shot", [](const PngImage&) { return true; });
            p.closeWindow();
            return true;
        },
        "closed.png");

    ASSERT_EQ(status, desktop::DesktopApp::kClosed) << err.str();
    ASSERT_EQ(missed, "") << "the window never showed this";

    // The session as the window saved it when it closed, played again headless: it comes out
    // the same, and the archer's bow was heard.
    const std::string recorded = readFile(replay);
    const size_t end = recorded.rfind(" hash ");
    ASSERT_NE(end, std::string::npos) << recorded;
    const std::string hash = recorded.substr(end + 6, recorded.find('\n', end) - end - 6);
    replay::ReplayRun run;
    run.file = replay.string();
    run.stopAt = 1LL << 40;  // the end, then the console
    std::istringstream console("audio\n");
    std::ostringstream played;
    run.run(console, played, err);
    EXPECT_NE(played.str().find("hash = " + hash + "\n"), std::string::npos)
        << "the replay came out as the window's session ended\n"
        << played.str() << err.str();
    EXPECT_EQ(count(played.str(), " player_shoot\n"), 1u) << played.str();
}

}  // namespace

#endif
